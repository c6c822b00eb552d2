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
  IQuib* quib = IQuib::instance();
  if (quib == nullptr) return;
  // The hero's own collider: the one on his object, or his controller's.
  if (other.Object().GetComponent<IQuib>() != quib) return;
  QuibDetected.Invoke();
}

}  // namespace game
