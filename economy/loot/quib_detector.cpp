#include "economy/loot/quib_detector.h"

#include "core/contracts/i_quib.h"
#include "engine/core/app/application.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"

namespace game {

void QuibDetector::Awake() { m_cachedCollider = engine::Ref<engine::Collider>(Object().GetComponent<engine::Collider>()); }

void QuibDetector::Start() {
  engine::Collider* collider = m_cachedCollider.Get();
  if (!engine::Application::isDevelopmentBuild() || collider == nullptr || collider->IsTrigger()) return;
  engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] QuibDetector " + Object().Name() +
                           " should have collider.isTrigger = true.",
                       &Object());
  collider->SetIsTrigger(true);
}

void QuibDetector::OnTriggerStay(engine::Collider& other) {
  // The hero's own collider: the one on his object, or his controller's. Its own object is asked first:
  // finding the hero searches the scenes, and a resting coin's trigger touches the ground every step.
  IQuib* touching = other.Object().GetComponent<IQuib>();
  if (touching == nullptr || touching != IQuib::instance()) return;
  QuibDetected.Invoke();
}

}  // namespace game
