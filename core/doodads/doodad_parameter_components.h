#pragma once

#include <string>
#include <vector>

#include "core/doodads/doodad_parameters.h"
#include "engine/core/scene/ref.h"

namespace engine {
class Fsm;
class SceneObject;
}  // namespace engine

namespace game {

class OvAnim;

// The parameter components shared by many kinds of level object. Each is plain per-placement data set
// in the level files; the kinds that read them are named on each class.

/// The id events that switch vents, shooters and timed spikes on and off.
class ActiveDeactiveEventIdDoodadParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  const std::string& activeEventId() const { return m_activeEventId; }
  const std::string& deactiveEventId() const { return m_deactiveEventId; }
  std::string m_activeEventId;
  std::string m_deactiveEventId;
};

/// An announcement id; nothing reads it yet.
class AnnounceEventIdDoodadParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  const std::string& eventId() const { return m_announceEventId; }
  std::string m_announceEventId;
};

/// A delay before vents, shooters and the jumping enemy act.
class DelayParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  float delayTime() const { return m_delayTimeInSeconds; }
  float m_delayTimeInSeconds = 0.0f;  // seconds
};

/// The id events an event trigger raises or a waiting object listens for.
class EventIdParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  const std::vector<std::string>& eventIds() const { return m_eventIds; }
  std::vector<std::string> m_eventIds;
};

/// A scene-object template (the sign post's text panel).
class SceneObjectTemplateParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  engine::SceneObject* sceneObjectTemplate() const { return m_template.Get(); }
  engine::Ref<engine::SceneObject> m_template;
};

/// A horizontal distance along the object's right axis (the jumping enemy).
class HorizontalDistanceParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  float distance() const { return m_distance; }
  float m_distance = 0.0f;  // world units
};

/// A repeat interval (the jumping enemy, shooters).
class IntervalParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  float interval() const { return m_interval; }
  float m_interval = 3.0f;  // seconds
};

/// A jump height along the object's up axis (the jumping enemy).
class JumpHeightParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  float jumpHeight() const { return m_jumpHeight; }
  float m_jumpHeight = 6.0f;  // world units
};

/// An animation template and where to put it. The level editor's preview instance is not part of the
/// game: one stored in the data is destroyed when the component wakes.
class AnimTemplateParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  OvAnim* animTemplate() const { return m_animTemplate.Get(); }
  engine::SceneObject* animParent() const { return m_animParent.Get(); }
  bool m_showEditorInstance = false;  // editor only
  engine::Ref<OvAnim> m_animTemplate;
  engine::Ref<engine::SceneObject> m_animParent;
  engine::Ref<OvAnim> m_editorInstance;  // editor preview; destroyed at run time
};

/// Clip names for the animation-on-event object.
class ClipNameParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  const std::string& startClipName() const { return m_startClipName; }
  const std::string& clipName() const { return m_clipName; }
  std::string m_startClipName;
  std::string m_clipName;
};

/// The state machine on the same object, taken when the component wakes.
class FsmParameter final : public DoodadParameters {
public:
  void Awake() override;
  engine::Fsm* fsmFsm() const { return m_fsm.Get(); }

private:
  engine::Ref<engine::Fsm> m_fsm;
};

/// Whether an enemy waits for an id event before it resets.
class SpawnParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool waitToActivate = false;
  std::string activateOnEventId;
};

/// Whether an object starts active; nothing reads it yet.
class StartActiveParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool startActive = true;
};

/// The toggle plate's start side and its event ids.
class TogglePlateParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool startOnB() const { return m_startOnB; }
  const std::string& aUpEventId() const { return m_aUpEventId; }
  const std::string& bUpEventId() const { return m_bUpEventId; }
  const std::string& downEventId() const { return m_downEventId; }
  bool m_startOnB = false;
  std::string m_aUpEventId;
  std::string m_bUpEventId;
  std::string m_downEventId;
};

/// A treasure chest's kind, which with the room's zone names its loot table.
class TreasureChestParameter final : public DoodadParameters {
public:
  enum class Type { Small = 0, Medium = 1, Large = 2, Huge = 3, Food = 4, Bush = 5 };

  void Fields(engine::FieldSink& f);
  /// The kind's name + `zone` + "ChestLoot" (e.g. "BushSwampChestLoot").
  static std::string GetLootTableId(Type type, const std::string& zone);
  /// GetLootTableId of this chest's kind in the zone of the universe's active room ("" without one).
  std::string lootTableId() const;

  bool overrideDefaultLoot = false;  // not read
  std::string customLootTableId;     // not read
  Type typeOfChest = Type::Small;
};

/// Whether shooters and timed spikes repeat.
class RepeatableActionParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool repeatAction() const { return m_repeatAction; }
  bool m_repeatAction = true;
};

/// Whether a shooter fires only while the camera sees it.
class ShootOnlyWhenSeenByCameraParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  bool value() const { return m_value; }
  bool m_value = false;
};

/// The size of lava and the lava pillar, in tiles.
class SizeParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f);
  int width() const { return m_width; }
  int height() const { return m_height; }
  int m_width = 4;
  int m_height = 4;
};

}  // namespace game
