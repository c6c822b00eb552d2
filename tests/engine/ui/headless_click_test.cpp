#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_stage.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/input/scripted_input.h"
#include "engine/core/input/scripted_input_state.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/device/device_input.h"
#include "engine/device/register_device_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/core/reflect/named_operations.h"
#include "engine/ui/register_ui_types.h"
#include "tests/support/log_capture.h"

namespace engine::ui {
namespace {

int g_clicks = 0;

/// What the menu's button is wired to in the scene file.
class ClickCounter final : public Component {
public:
  void Count() { ++g_clicks; }
};

/// A headless run set up the way the runner sets one up: the content folder, the scripted input
/// file, the device and sound stages, every engine library's types, and the start scene of the build
/// list in place before frame 1.
TEST(HeadlessClick, AScriptedMouseClicksTheButtonOnceAndItsSoundPlays) {
  const std::string content = std::string(QUIB_TEST_FIXTURES) + "/content";
  const std::string inputFile = std::string(QUIB_TEST_FIXTURES) + "/click_play.json";
  g_clicks = 0;
  {
    Engine engine;
    engine.App().GetState().contentPath = content;
    engine.App().GetState().headless = true;
    ScriptedInputReport report;
    std::optional<ScriptedInput> input = ScriptedInput::Load(inputFile, report);
    ASSERT_TRUE(input.has_value()) << (report.errors.empty() ? "" : report.errors[0]);
    const int quitAt = input->QuitAt().value_or(30);
    engine.GetScreen().Resize(320, 180);
    ScriptedInputState::Current().Set(std::move(*input));
    test::LogCapture quiet;   // the fixture has no input mapping and no sprite atlas
    DeviceInput::Options options;
    options.headless = true;
    options.inputFile = inputFile;
    engine.Service<DeviceInput>().Install(engine, options);
    engine.Service<AudioStage>().Install(engine, true);
    TypeRegistry& registry = engine.Service<TypeRegistry>();
    TypeRegistry::SetCurrent(&registry);
    RegisterCoreTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAudioTypes(registry);
    RegisterDeviceTypes(registry);
    RegisterUiTypes(registry);
    registry.AddComponent<ClickCounter>("ClickCounter");
    RegisterOperation<ClickCounter>(registry, "Count", &ClickCounter::Count);
    SceneManager& scenes = engine.Scenes();
    scenes.LoadBuildList(std::filesystem::path(content) / "build.json");
    ASSERT_TRUE(scenes.LoadScene(0));
    scenes.ProcessEndOfFrame();

    int clickedOnFrame = -1;
    std::set<std::uint32_t> clickVoices;
    for (int frame = 1; frame <= quitAt; ++frame) {
      engine.Frame();
      if (g_clicks == 1 && clickedOnFrame < 0) clickedOnFrame = frame;
      for (const Voice& v : Audio::Voices())
        if (v.clip.path().find("click") != std::string::npos) clickVoices.insert(v.id);
    }
    // The scene's fields all read cleanly (enum names, references, the callback list, the clip).
    for (const std::string& e : quiet.Texts(LogLevel::Error))
      if (e.find("input_actions") == std::string::npos) ADD_FAILURE() << e;
    EXPECT_EQ(quiet.Count(LogLevel::Warning), 0);
    EXPECT_EQ(g_clicks, 1);          // the press outside the button (frames 12 and 13) clicked nothing
    EXPECT_EQ(clickedOnFrame, 8);    // released in frame 8: the click lands in that frame's Update
    EXPECT_EQ(clickVoices.size(), 1u);   // one click sound played
    TypeRegistry::SetCurrent(nullptr);
  }
}

}  // namespace
}  // namespace engine::ui
