// The developer's diagnostics: memory logs of the loaded sounds and textures, the contact logger and its
// crosses, the terrain-name display and the do-nothing profiling marks.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/base/fixed_update_service_registration.h"
#include "devtools/diagnostics/debug_stopwatch.h"
#include "devtools/diagnostics/debug_window_sound_logger.h"
#include "devtools/diagnostics/debug_window_texture_logger.h"
#include "devtools/diagnostics/display_contacts.h"
#include "devtools/diagnostics/frame_rate_display.h"
#include "devtools/diagnostics/terrain_debug_display.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/app/application.h"
#include "engine/core/app/development_build_override.h"
#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/settings/project_settings.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/debug_draw.h"
#include "engine/render/texture.h"
#include "framework/services/service_locator.h"
#include "tests/engine/audio/wav_writer.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;

class MemoryLoggerTest : public engine::test::EngineTest {};

// The formats are bare integers here. Numbers 30 to 33 have pinned narrow sizes, while 4 and 0
// both expect four bytes.
TEST_F(MemoryLoggerTest, PixelSizeByFormatNumber) {
  const struct {
    int format;
    int bytes;
  } cases[] = {{30, 1}, {31, 1}, {32, 2}, {33, 2}, {4, 4}, {0, 4}};
  for (const auto& c : cases) EXPECT_EQ(DebugWindowTextureLogger::EstimatePixelSize(c.format), c.bytes) << c.format;
  // The estimate is width times height times pixel size: 1024 * 1024 * 2 = 2097152.
  EXPECT_EQ(DebugWindowTextureLogger::EstimateSize(1024, 1024, 32), 2097152) << "a two-byte format";
}

TEST_F(MemoryLoggerTest, TexturesAreListedLargestFirstAfterTheirTotal) {
  engine::TextureRef small = engine::Texture::Create(256, 256);
  small->SetName("Small");
  engine::TextureRef big = engine::Texture::Create(1024, 1024);
  big->SetName("Big");
  engine::test::LogCapture log;
  const std::int32_t total = DebugWindowTextureLogger::ShowAllLoadedTextures();
  // Four bytes a pixel give 1024 * 1024 * 4 = 4194304 and 256 * 256 * 4 = 262144. The sum has to
  // be exact, so a further counted texture would break this test.
  EXPECT_EQ(total, 4194304 + 262144);
  const std::vector<std::string> lines = log.Texts(LogLevel::Info);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "[0] ****** Texture Memory ******");
  // Sizes are printed in decimal units: 4456448 bytes become 4.5mB and 262144 become 262.1kB.
  // Dividing by 1024 instead would give 4.3 and 256.0.
  EXPECT_EQ(lines[1], "[0] - Total, Total: 4.5mB");
  EXPECT_EQ(lines[2], "[0] - Big, Big: 4.2mB");
  EXPECT_EQ(lines[3], "[0] - Small, Small: 262.1kB");
  EXPECT_EQ(lines[4], "[0] ****** END ******");

  log.Clear();
  // The count must return the same number as the full listing above. The log was cleared first, so
  // index 1 below is the line after this report's own heading.
  EXPECT_EQ(DebugWindowTextureLogger::ShowTotalTextureCount(), total);
  EXPECT_EQ(log.Texts(LogLevel::Info)[1], "[0] - Total Used Texture MB - Total: 4.5mB");
}

// Covers the report with no clip loaded, then with one music clip and one effect, where the music
// is named in the log but not added up.
TEST_F(MemoryLoggerTest, MusicIsLeftOutOfTheSoundTotal) {
  engine::test::LogCapture log;
  EXPECT_EQ(DebugWindowSoundLogger::ShowAllLoadedSounds(), 0);
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{"[0] ****** Sound Memory ******", "[0] - Total, Total: 0.0kB", "[0] ****** END ******"}))
      << "no clip: only the total";
  // The music is twice as long as the coin sound. If it were counted, its 44100 bytes would raise
  // the total from 22050 to 66150.
  const engine::AudioClip music = engine::AudioClip::FromBytes("MUS_Forest", engine::test::SineWav(22050, 22050));
  const engine::AudioClip coin = engine::AudioClip::FromBytes("Coin", engine::test::SineWav(22050, 11025));
  // Both clips must have loaded before the byte counts below can mean anything.
  ASSERT_TRUE(music && coin);
  log.Clear();
  EXPECT_EQ(DebugWindowSoundLogger::ShowAllLoadedSounds(), 22050) << "half a second at 22050 Hz, two bytes each";
  // The line about the dropped clip comes before the heading, because the clips are sorted out
  // before the report is written. The coin's 11025 samples of two bytes make 22050, shown as
  // 22.1kB.
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{"[0] - Drop file because it looks like Music.  Assuming Music is streaming - MUS_Forest",
                                      "[0] ****** Sound Memory ******", "[0] - Total, Total: 22.1kB",
                                      "[0] - Coin, Coin: 22.1kB", "[0] ****** END ******"}));
}

/// A body resting on a floor inside a trigger zone, with the step service that numbers the lines.
class DisplayContactsTest : public engine::test::EngineTest {
protected:
  // The locator is made first because the step service is registered with it at the end. Both
  // runners, the service and its registration share one object. Debug lines are switched on here
  // because a disabled DebugDraw keeps no crosses to count.
  DisplayContactsTest() {
    engine::SceneObject& locatorObject = engine::SceneObject::Create("Locator");
    ServiceLocator& locator = locatorObject.AddComponent<ServiceLocator>();
    engine::SceneObject& steps = engine::SceneObject::Create("FixedUpdate");
    steps.AddComponent<EarlyFixedUpdateRunner>();
    steps.AddComponent<LateFixedUpdateRunner>();
    steps.AddComponent<FixedUpdateService>();
    locator.RegisterService<FixedUpdateService>(steps.AddComponent<FixedUpdateServiceRegistration>());
    engine::DebugDraw::SetEnabled(true);
  }
  // The switch is static and would outlive the fixture, so it is turned off again for the tests
  // that follow.
  ~DisplayContactsTest() override { engine::DebugDraw::SetEnabled(false); }

  // Places the object and sets its layer before the collider is added, then returns the collider
  // so that a test can reach its object and add a body.
  engine::BoxCollider& Box(const std::string& name, engine::Vec3 at, engine::Vec3 size, int layer, bool trigger) {
    engine::SceneObject& o = engine::SceneObject::Create(name);
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
};

TEST_F(DisplayContactsTest, LogsEachCallWithBothLayersAndMarksLastingContacts) {
  const auto& settings = m_engine.Service<engine::ProjectSettings>();
  // The floor is one unit high around y = -0.5, so its top lies at y = 0. The probe, one unit high
  // around y = 0.5, has its bottom there too and touches from the start. The zone is four units
  // wide and high around the probe's own centre, so the probe begins inside it.
  Box("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 1.0f}, 10, false);
  Box("Zone", {0.0f, 0.5f, 0.0f}, {4.0f, 4.0f, 1.0f}, 12, true);
  engine::BoxCollider& probe = Box("Probe", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0, false);
  // The probe carries the one rigidbody of the scene as well as the logger, which is why each
  // expected line starts with its name.
  probe.Object().AddComponent<engine::Rigidbody>();
  probe.Object().AddComponent<DisplayContacts>();
  engine::test::LogCapture log;
  // Several steps are needed: the enter calls come first, and a stay call follows once a contact
  // has lasted.
  Step(10, 0.02);

  const std::string layers0 = settings.LayerName(0), layers10 = settings.LayerName(10), layers12 = settings.LayerName(12);
  // An empty layer name would let the expected texts below match without proving that the names
  // were looked up.
  ASSERT_FALSE(layers10.empty()) << "the project's layer names are loaded";
  // Returns the first logged line holding the call with the other object's name in brackets, or an
  // empty string when there is none, so a missing call fails the comparison with a readable
  // message.
  auto lineOf = [&](const std::string& call, const std::string& other) -> std::string {
    for (const std::string& line : log.Texts(LogLevel::Info))
      if (line.find(call + "(" + other + ")") != std::string::npos) return line;
    return {};
  };
  const std::string enter = lineOf("OnTriggerEnter", "Zone");
  // The whole line is compared, including the leading 1: the zone is entered in the first numbered
  // step.
  EXPECT_EQ(enter, "1 Probe.OnTriggerEnter(Zone), that is layers " + layers0 + " and " + layers12);
  const std::string stay = lineOf("OnCollisionStay", "Floor");
  ASSERT_FALSE(stay.empty());
  // The step number of the first stay is left open, so the search starts at the space that follows
  // it.
  EXPECT_NE(stay.find(" Probe.OnCollisionStay(Floor), that is layers " + layers0 + " and " + layers10), std::string::npos) << stay;
  // The number of contact points is left to the physics. The checks ask for at least one cross and
  // for an even count, since half a cross would leave an odd one.
  EXPECT_GE(engine::DebugDraw::PendingCount(), 2) << "each contact point of the last step is a cross of two lines";
  EXPECT_EQ(engine::DebugDraw::PendingCount() % 2, 0);
}

TEST_F(DisplayContactsTest, DrawPointIsTwoLinesAndNothingWithoutDebugLines) {
  DisplayContacts::DrawPoint({1.0f, 2.0f, 0.0f}, 0.1f);
  EXPECT_EQ(engine::DebugDraw::PendingCount(), 2);
  engine::DebugDraw::SetEnabled(false);
  DisplayContacts::DrawPoint({1.0f, 2.0f, 0.0f}, 0.1f);
  // Debug lines go back on before counting, so the final 2 shows both that the first cross
  // survived the switch and that the second was never queued.
  engine::DebugDraw::SetEnabled(true);
  EXPECT_EQ(engine::DebugDraw::PendingCount(), 2) << "a cross asked for without --debug-lines is not kept";
}

class TerrainDebugDisplayTest : public engine::test::EngineTest {};

TEST_F(TerrainDebugDisplayTest, ShowsTheLastThreeNamesNewestFirstAndIgnoresEmptyOnes) {
  engine::SceneObject& o = engine::SceneObject::Create("Terrain");
  test::StoredOvTxt& text = o.AddComponent<test::StoredOvTxt>();
  TerrainDebugDisplay& display = o.AddComponent<TerrainDebugDisplay>();
  // The text is handed over before the first frame, so the display has its target when it first
  // runs.
  display.SetDebugText(text);
  Step();
  // The list starts with three empty slots instead of being empty, so its size is three before any
  // name arrives.
  EXPECT_EQ(display.terrainNames(), (std::vector<std::string>{"", "", ""}));
  // The empty name must not take a slot. Were it stored, the last three entries would be "", C and
  // D, and B would be lost.
  for (const char* name : {"A", "B", "", "C", "D"}) display.AddString(name);
  EXPECT_EQ(display.terrainNames(), (std::vector<std::string>{"B", "C", "D"}));
  // The list holds the oldest name first, while the text shows it reversed, one name a line.
  EXPECT_EQ(text.shown(), "D\nC\nB");
}

// Runs without an engine. The list is checked after a mark and a report, and again after clearing,
// so none of the calls may leave an entry.
TEST(DebugStopwatch, MarksAreKeptNowhere) {
  DebugStopwatch::Mark("level start");
  DebugStopwatch::Report();
  EXPECT_TRUE(DebugStopwatch::Timestamps().empty());
  DebugStopwatch::Clear();
  EXPECT_TRUE(DebugStopwatch::Timestamps().empty());
}

class FrameRateDisplayTest : public engine::test::EngineTest {};

TEST_F(FrameRateDisplayTest, RemovesItsObjectOutsideADevelopmentBuildOnly) {
  for (bool development : {true, false}) {
    SCOPED_TRACE(development);
    // The override is set before the component is added, so whichever of its callbacks asks for
    // the build kind gets the intended answer.
    engine::SetDevelopmentBuildOverride(development);
    engine::SceneObject& o = engine::SceneObject::Create("FrameRate");
    o.AddComponent<FrameRateDisplay>();
    // The plain reference would dangle once the object is destroyed. The Ref can still be asked
    // afterwards and then gives null.
    const engine::Ref<engine::SceneObject> watched(o);
    Step();
    // One comparison covers both rounds: the object must still be there when development is true
    // and gone when it is false.
    EXPECT_EQ(watched.Get() == nullptr, !development);
  }
}

}  // namespace
}  // namespace game
