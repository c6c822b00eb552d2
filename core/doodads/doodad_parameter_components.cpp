/*
 * Hands the per-placement settings of level objects to the field sink, each under a key equal to
 * its member's name. Most classes do nothing more. Three also work at run time:
 * AnimTemplateParameter removes the editor preview on waking, FsmParameter looks up its state
 * machine on waking, and TreasureChestParameter builds a loot table id from the chest's kind and
 * the active room's zone.
 */
#include "core/doodads/doodad_parameter_components.h"

#include "core/contracts/i_room_zone.h"
#include "core/contracts/i_universe.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/fsm/fsm.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void ActiveDeactiveEventIdDoodadParameter::Fields(engine::FieldSink& f) {
  f.Add("m_activeEventId", m_activeEventId);
  f.Add("m_deactiveEventId", m_deactiveEventId);
}

void AnnounceEventIdDoodadParameter::Fields(engine::FieldSink& f) { f.Add("m_announceEventId", m_announceEventId); }

void DelayParameter::Fields(engine::FieldSink& f) { f.Add("m_delayTimeInSeconds", m_delayTimeInSeconds); }

void EventIdParameter::Fields(engine::FieldSink& f) { f.Add("m_eventIds", m_eventIds); }

void SceneObjectTemplateParameter::Fields(engine::FieldSink& f) { f.Add("m_template", m_template); }

void HorizontalDistanceParameter::Fields(engine::FieldSink& f) { f.Add("m_distance", m_distance); }

void IntervalParameter::Fields(engine::FieldSink& f) { f.Add("m_interval", m_interval); }

void JumpHeightParameter::Fields(engine::FieldSink& f) { f.Add("m_jumpHeight", m_jumpHeight); }

void AnimTemplateParameter::Fields(engine::FieldSink& f) {
  f.Add("m_showEditorInstance", m_showEditorInstance);
  f.Add("m_animTemplate", m_animTemplate);
  f.Add("m_animParent", m_animParent);
  // Listed although it is editor data, because Awake destroys the instance this reference names.
  f.Add("m_editorInstance", m_editorInstance);
}

void AnimTemplateParameter::Awake() {
  // The editor's preview is never part of a running level.
  if (OvAnim* preview = m_editorInstance.Get()) engine::Destroy(preview->Object());
  m_editorInstance = {};
}

void ClipNameParameter::Fields(engine::FieldSink& f) {
  f.Add("m_startClipName", m_startClipName);
  f.Add("m_clipName", m_clipName);
}

// Looked up once, so fsmFsm() gives null before the component wakes, and a state machine added
// later is not noticed.
void FsmParameter::Awake() { m_fsm = engine::Ref<engine::Fsm>(GetComponent<engine::Fsm>()); }

void SpawnParameter::Fields(engine::FieldSink& f) {
  f.Add("waitToActivate", waitToActivate);
  f.Add("activateOnEventId", activateOnEventId);
}

void StartActiveParameter::Fields(engine::FieldSink& f) { f.Add("startActive", startActive); }

void TogglePlateParameter::Fields(engine::FieldSink& f) {
  f.Add("m_startOnB", m_startOnB);
  f.Add("m_aUpEventId", m_aUpEventId);
  f.Add("m_bUpEventId", m_bUpEventId);
  f.Add("m_downEventId", m_downEventId);
}

void TreasureChestParameter::Fields(engine::FieldSink& f) {
  f.Add("overrideDefaultLoot", overrideDefaultLoot);
  f.Add("customLootTableId", customLootTableId);
  f.Add("typeOfChest", typeOfChest);
}

std::string TreasureChestParameter::GetLootTableId(Type type, const std::string& zone) {
  // The order must match the values of Type, since the value is the index. A new kind needs a name
  // here and a higher bound in the test below.
  static constexpr const char* NAMES[] = {"Small", "Medium", "Large", "Huge", "Food", "Bush"};
  const int index = static_cast<int>(type);
  // A value outside the enum gives an empty name instead of reading past the table: 9 with zone
  // "Swamp" yields "SwampChestLoot".
  const char* name = index >= 0 && index < 6 ? NAMES[index] : "";
  return std::string(name) + zone + "ChestLoot";
}

std::string TreasureChestParameter::lootTableId() const {
  std::string zone;
  if (IUniverse* universe = IUniverse::instance()) {
    // The cast gives null both without an active room and for a room that has no zone; a small
    // chest then gets "SmallChestLoot". The room is asked on each call, so the id follows the
    // active room, not the one the chest stands in.
    if (const auto* room = dynamic_cast<const IRoomZone*>(universe->activeRoom())) zone = room->zoneName();
  }
  return GetLootTableId(typeOfChest, zone);
}

void RepeatableActionParameter::Fields(engine::FieldSink& f) { f.Add("m_repeatAction", m_repeatAction); }

void ShootOnlyWhenSeenByCameraParameter::Fields(engine::FieldSink& f) { f.Add("m_value", m_value); }

void SizeParameter::Fields(engine::FieldSink& f) {
  f.Add("m_width", m_width);
  f.Add("m_height", m_height);
}

}  // namespace game
