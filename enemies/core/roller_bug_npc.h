#pragma once

#include <string>

#include "enemies/core/npc.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class Anim;
class OvAnim;

/// An enemy with a second animation beside its body (the roller bug's shell): made under its parent when
/// the enemy wakes, it plays its death clip when the enemy starts dying, hides when the death ends and
/// shows again at each reset.
class RollerBugNpc final : public Npc {
public:
  void Fields(engine::FieldSink& f);
  void Awake() override;
  void StartDeath(bool giveQuibIncentives) override;
  void DeathComplete() override;
  void ResetNpc() override;

  Anim* extraAnim() const { return m_extraAnim.Get(); }

  engine::Ref<OvAnim> m_extraAnimTemplate;
  engine::Ref<engine::SceneObject> m_extraAnimParent;
  std::string m_deathClipName;

private:
  engine::Ref<Anim> m_extraAnim;
};

}  // namespace game
