#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvAnim;

/// A companion a level script brings running up to the hero. It lives in the active room: at creation
/// it moves under the room's object and spawns its art from `m_friendAnimTemplate` under `m_animParent`.
/// `WalkToQuib` starts it 12 units behind him (left of him, 3 above the room's origin) running right at
/// 5 units a second; within 1.5 of him it stops, idles and raises the id "FriendWalkedToQuib" once.
/// `StandNearQuib` places it idle 2 units behind him. No graph action calls either yet: scripts that
/// need the friend will get one.
class Friend final : public engine::Component {
public:
  static constexpr const char* WALKED_TO_QUIB_ID = "FriendWalkedToQuib";
  static constexpr float SPEED = 5.0f;            // units a second
  static constexpr float STOP_DISTANCE = 1.5f;    // units from the hero

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void Update() override;

  void WalkToQuib();
  void StandNearQuib();

  bool walkingToQuib() const { return m_walkingToQuib; }
  OvAnim* anim() const { return m_anim.Get(); }

  engine::Ref<OvAnim> m_friendAnimTemplate;
  engine::Ref<engine::SceneObject> m_animParent;

private:
  /// Puts the friend `behind` units left of the hero, 3 above the active room's origin.
  void PlaceBehindQuib(float behind);
  void Play(const char* clip);

  engine::Ref<OvAnim> m_anim;
  bool m_walkingToQuib = false;
};

}  // namespace game
