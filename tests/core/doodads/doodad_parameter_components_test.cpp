/*
 * Checks that doodad parameter components get their values from level data. A JSON text is read
 * into a prototype, the prototype is instantiated, and the live copy's components are queried
 * through their accessors or public fields. One test fills in the fields and follows references
 * between objects; the other leaves them out and pins the defaults. Both capture the log before
 * loading, so complaints raised while reading are seen too.
 */
#include "core/doodads/doodad_parameter_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/base/register_core_base_types.h"
#include "core/register_core_types.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/scene_file_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/register_core_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "engine/fsm/register_fsm_types.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/register_presentation_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;

class DoodadParameterComponentsTest : public engine::test::EngineTest {
protected:
  DoodadParameterComponentsTest() {
    engine::RegisterCoreTypes(m_registry);
    engine::RegisterFsmTypes(m_registry);
    engine::RegisterPhysicsTypes(m_registry);
    engine::RegisterRenderTypes(m_registry);
    RegisterCoreBaseTypes(m_registry);
    RegisterPresentationTypes(m_registry);
    game::RegisterCoreTypes(m_registry);
    // Set once registration is complete, and before a test body runs. It stores the address of
    // m_registry, which is why the destructor resets it.
    engine::TypeRegistry::SetCurrent(&m_registry);
  }
  ~DoodadParameterComponentsTest() override { engine::TypeRegistry::SetCurrent(nullptr); }

  /// A level object's template as the level files carry it, taken from its file and made live.
  SceneObject* Placement(const char* text) {
    // The path is a label here, as the JSON comes from the text argument. The first test looks for
    // placement.json in the log to pick out the reader's messages, so renaming it in one place
    // alone would make that check pass without checking anything.
    engine::FieldReadContext ctx("data/templates/placement.json", &m_registry);
    engine::SceneFileReader reader(m_engine, ctx, nullptr);
    // Malformed JSON throws here, so a typo in a test's text ends that test with an exception
    // rather than a null result.
    const nlohmann::json file = nlohmann::json::parse(text);
    SceneObject* prototype = reader.ReadRoot(file, "object");
    // Null means the root object could not be read; callers assert on that before they use the
    // result.
    return prototype != nullptr ? engine::Instantiate(prototype) : nullptr;
  }

  engine::TypeRegistry m_registry;
};

// Every parameter of a placement reaches its component under the name the level files use.
TEST_F(DoodadParameterComponentsTest, LevelDataReachesEveryParameterByItsName) {
  engine::test::LogCapture log;
  // A ref names the id of another object in the same text: 2 is the sign text, 3 the art and 4 the
  // editor preview. Field names must match the registered ones exactly, and they are not uniform:
  // some carry the m_ prefix, others such as waitToActivate and startActive do not.
  SceneObject* o = Placement(R"({"id": 1, "name": "Placement", "components": [
      {"type": "ActiveDeactiveEventIdDoodadParameter", "fields": {"m_activeEventId": "on", "m_deactiveEventId": "off"}},
      {"type": "AnnounceEventIdDoodadParameter", "fields": {"m_announceEventId": "hello"}},
      {"type": "DelayParameter", "fields": {"m_delayTimeInSeconds": 1.5}},
      {"type": "EventIdParameter", "fields": {"m_eventIds": ["a", "b"]}},
      {"type": "SceneObjectTemplateParameter", "fields": {"m_template": {"ref": 2}}},
      {"type": "HorizontalDistanceParameter", "fields": {"m_distance": 7}},
      {"type": "IntervalParameter", "fields": {"m_interval": 2}},
      {"type": "JumpHeightParameter", "fields": {"m_jumpHeight": 9}},
      {"type": "AnimTemplateParameter", "fields": {"m_showEditorInstance": true, "m_animTemplate": {"ref": 3},
          "m_animParent": {"ref": 2}, "m_editorInstance": {"ref": 4}}},
      {"type": "ClipNameParameter", "fields": {"m_startClipName": "closed", "m_clipName": "open"}},
      {"type": "Fsm"},
      {"type": "FsmParameter"},
      {"type": "SpawnParameter", "fields": {"waitToActivate": true, "activateOnEventId": "wake"}},
      {"type": "StartActiveParameter", "fields": {"startActive": false}},
      {"type": "TogglePlateParameter", "fields": {"m_startOnB": true, "m_aUpEventId": "aUp", "m_bUpEventId": "bUp",
          "m_downEventId": "down"}},
      {"type": "TreasureChestParameter", "fields": {"overrideDefaultLoot": true, "customLootTableId": "custom",
          "typeOfChest": "Bush"}},
      {"type": "RepeatableActionParameter", "fields": {"m_repeatAction": false}},
      {"type": "ShootOnlyWhenSeenByCameraParameter", "fields": {"m_value": true}},
      {"type": "SizeParameter", "fields": {"m_width": 2, "m_height": 5}}],
    "children": [{"id": 2, "name": "Sign text"},
                 {"id": 3, "name": "Art", "components": [{"type": "OvStubAnim"}]},
                 {"id": 4, "name": "Preview", "components": [{"type": "OvStubAnim"}]}]})");
  // Stops the test here, because all the checks below dereference o.
  ASSERT_NE(o, nullptr);
  // Every name is known: the file raises nothing (the machine may still say it has no graph).
  for (LogLevel level : {LogLevel::Warning, LogLevel::Error})
    for (const std::string& line : log.Texts(level))
      if (line.find("placement.json") != std::string::npos) ADD_FAILURE() << line;

  const auto* events = o->GetComponent<ActiveDeactiveEventIdDoodadParameter>();
  EXPECT_EQ(events->activeEventId(), "on");
  EXPECT_EQ(events->deactiveEventId(), "off");
  EXPECT_EQ(o->GetComponent<AnnounceEventIdDoodadParameter>()->eventId(), "hello");
  EXPECT_FLOAT_EQ(o->GetComponent<DelayParameter>()->delayTime(), 1.5f);
  EXPECT_EQ(o->GetComponent<EventIdParameter>()->eventIds(), (std::vector<std::string>{"a", "b"}));
  SceneObject* text = o->FindChild("Sign text");
  // Compares with the child of the live copy, so a reference still pointing into the prototype
  // would fail.
  EXPECT_EQ(o->GetComponent<SceneObjectTemplateParameter>()->sceneObjectTemplate(), text);
  EXPECT_FLOAT_EQ(o->GetComponent<HorizontalDistanceParameter>()->distance(), 7);
  EXPECT_FLOAT_EQ(o->GetComponent<IntervalParameter>()->interval(), 2);
  EXPECT_FLOAT_EQ(o->GetComponent<JumpHeightParameter>()->jumpHeight(), 9);
  const auto* anim = o->GetComponent<AnimTemplateParameter>();
  ASSERT_NE(o->FindChild("Art"), nullptr);
  // The data refers to object 3 as a whole, and the field ends up holding that object's OvAnim
  // component, although the data lists it under the type name OvStubAnim.
  EXPECT_EQ(anim->animTemplate(), o->FindChild("Art")->GetComponent<OvAnim>());
  EXPECT_EQ(anim->animParent(), text);
  const auto* clips = o->GetComponent<ClipNameParameter>();
  EXPECT_EQ(clips->startClipName(), "closed");
  EXPECT_EQ(clips->clipName(), "open");
  // The data gives FsmParameter no fields; it finds the machine on its own object. The defaults
  // test shows the other side, null when there is no Fsm beside it.
  EXPECT_EQ(o->GetComponent<FsmParameter>()->fsmFsm(), o->GetComponent<engine::Fsm>());
  const auto* spawn = o->GetComponent<SpawnParameter>();
  EXPECT_TRUE(spawn->waitToActivate);
  EXPECT_EQ(spawn->activateOnEventId, "wake");
  EXPECT_FALSE(o->GetComponent<StartActiveParameter>()->startActive);
  const auto* plate = o->GetComponent<TogglePlateParameter>();
  EXPECT_TRUE(plate->startOnB());
  EXPECT_EQ(plate->aUpEventId(), "aUp");
  EXPECT_EQ(plate->bUpEventId(), "bUp");
  EXPECT_EQ(plate->downEventId(), "down");
  EXPECT_EQ(o->GetComponent<TreasureChestParameter>()->typeOfChest, TreasureChestParameter::Type::Bush);
  // The id is put together from the kind, Bush followed by ChestLoot, with no zone between them as
  // there is no active room. The customLootTableId set in the data does not show up in it.
  EXPECT_EQ(o->GetComponent<TreasureChestParameter>()->lootTableId(), "BushChestLoot") << "no active room";
  EXPECT_FALSE(o->GetComponent<RepeatableActionParameter>()->repeatAction());
  EXPECT_TRUE(o->GetComponent<ShootOnlyWhenSeenByCameraParameter>()->value());
  EXPECT_EQ(o->GetComponent<SizeParameter>()->width(), 2);
  EXPECT_EQ(o->GetComponent<SizeParameter>()->height(), 5);

  // The level editor's preview never reaches a running level.
  Step();
  // Object 4 was named as m_editorInstance, and one frame is enough to remove it even with
  // m_showEditorInstance set. Object 3, the template itself, has to survive.
  EXPECT_EQ(o->FindChild("Preview"), nullptr);
  EXPECT_NE(o->FindChild("Art"), nullptr);
}

// Lists the components without any fields, so what is read back are the values the classes start
// with. Several are not zero or false: interval 3, jump height 6, size 4 by 4, and both
// startActive and repeatAction true. Placements that leave a field out depend on these, so
// changing a default changes such levels.
TEST_F(DoodadParameterComponentsTest, UnsetParametersTakeTheirDefaults) {
  engine::test::LogCapture log;
  SceneObject* o = Placement(R"({"id": 1, "name": "Placement", "components": [
      {"type": "DelayParameter"}, {"type": "IntervalParameter"}, {"type": "JumpHeightParameter"},
      {"type": "HorizontalDistanceParameter"}, {"type": "AnimTemplateParameter"}, {"type": "FsmParameter"},
      {"type": "SpawnParameter"}, {"type": "StartActiveParameter"}, {"type": "TogglePlateParameter"},
      {"type": "TreasureChestParameter"}, {"type": "RepeatableActionParameter"},
      {"type": "ShootOnlyWhenSeenByCameraParameter"}, {"type": "SizeParameter"}]})");
  ASSERT_NE(o, nullptr);
  // A missing field must not be reported. There is no Fsm here to complain about a missing graph,
  // so the whole log can be required to be empty, where the test above has to filter by file name.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
  EXPECT_FLOAT_EQ(o->GetComponent<DelayParameter>()->delayTime(), 0);
  EXPECT_FLOAT_EQ(o->GetComponent<IntervalParameter>()->interval(), 3);
  EXPECT_FLOAT_EQ(o->GetComponent<JumpHeightParameter>()->jumpHeight(), 6);
  EXPECT_FLOAT_EQ(o->GetComponent<HorizontalDistanceParameter>()->distance(), 0);
  EXPECT_EQ(o->GetComponent<AnimTemplateParameter>()->animTemplate(), nullptr);
  EXPECT_EQ(o->GetComponent<FsmParameter>()->fsmFsm(), nullptr) << "no machine on the object";
  EXPECT_FALSE(o->GetComponent<SpawnParameter>()->waitToActivate);
  EXPECT_TRUE(o->GetComponent<StartActiveParameter>()->startActive);
  EXPECT_FALSE(o->GetComponent<TogglePlateParameter>()->startOnB());
  EXPECT_EQ(o->GetComponent<TreasureChestParameter>()->typeOfChest, TreasureChestParameter::Type::Small);
  EXPECT_TRUE(o->GetComponent<RepeatableActionParameter>()->repeatAction());
  EXPECT_FALSE(o->GetComponent<ShootOnlyWhenSeenByCameraParameter>()->value());
  EXPECT_EQ(o->GetComponent<SizeParameter>()->width(), 4);
  EXPECT_EQ(o->GetComponent<SizeParameter>()->height(), 4);
  // Gives AnimTemplateParameter the frame in which it would remove its preview; with no
  // m_editorInstance it must get through that quietly.
  Step();
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "no preview is no problem";
}

}  // namespace
}  // namespace game
