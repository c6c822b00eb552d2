#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/scene/ref.h"

namespace engine {
class Fsm;
namespace bone {
class BoneRig;
}
}  // namespace engine

namespace game {

class TemplatePoolable;

/// The bone-trigger subscription of a volley attack whose shots leave on a clip's user trigger: each
/// trigger of the tag lets one waiting shot go. The last
/// shot of a volley comes after its state has finished, so the handler outlives the state while a shot is
/// pending; once none is, it goes, so a pooled rig taken by another enemy never fires for this one. A
/// machine stopped in the state drops it at once; one stopped after it (the enemy pooled, removed or
/// disabled with a shot still waiting) drops it at the next trigger, which fires nothing.
class ShotTrigger {
public:
  /// Holds `fire` on `rig` for the tag `tag`, keyed by the machine `fsm` and `key`, for the life of
  /// `enemy` it was taken in. Replaces a handler held.
  void Hold(engine::bone::BoneRig& rig, engine::Fsm& fsm, TemplatePoolable& enemy, std::string key, std::string tag,
            std::function<void()> fire);
  /// A shot now waits for the trigger.
  void AddPending() { ++m_pending; }
  /// The state has been left: the handler stays only while a shot waits.
  void StateLeft();
  /// Drops the handler and every pending shot.
  void Release();
  int pending() const { return m_pending; }

private:
  void OnTrigger(const std::string& tag);

  engine::Ref<engine::bone::BoneRig> m_rig;
  engine::Ref<engine::Fsm> m_fsm;
  engine::Ref<TemplatePoolable> m_enemy;
  std::uint64_t m_generation = 0;
  std::string m_key;
  std::string m_tag;
  std::function<void()> m_fire;
  int m_pending = 0;
  bool m_inState = false;
};

}  // namespace game
