/*
 * Watches its own object's position and reports the change to the platform component beside it,
 * for movers that do not report themselves. Awake finds the platform and the fixed-update service,
 * and OnEnable subscribes one handler to the early phase and one to the late phase. The late
 * handler measures the distance from the stored start position and then moves that position up.
 */
#include "objects/platforms/moving_platform_self_runner.h"

#include "core/base/fixed_update_service.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "framework/services/service_locator.h"
#include "objects/platforms/moving_platform.h"

namespace game {

void MovingPlatformSelfRunner::Awake() {
  ServiceLocator* locator = ServiceLocator::Get();
  MovingPlatform* platform = Object().GetComponent<MovingPlatform>();
  if (locator == nullptr || platform == nullptr) {
    // Removes just this component; the object itself stays.
    engine::Destroy(this);
    return;
  }
  m_platformToRun = engine::Ref<MovingPlatform>(platform);
  // OnEnable needs this reference and leaves the runner unsubscribed without it.
  const ServiceRef<FixedUpdateService> service = locator->GetService<FixedUpdateService>();
  m_fixedUpdateService = engine::Ref<FixedUpdateService>(service.Get());
  FixedUpdateService* found = m_fixedUpdateService.Get();
  engine::Log::Info("Found FixedUpdateService: " + (found != nullptr ? found->Object().Name() : std::string("null")),
                    &Object());
}

void MovingPlatformSelfRunner::OnEnable() {
  // Measured from here, so the first report is the first real move and not the whole position.
  m_frameStartPosition = GetTransform().Position().XY();
  FixedUpdateService* service = m_fixedUpdateService.Get();
  if (service == nullptr || m_subscribed) return;
  service->AddEarlyFixedUpdate(*this, &MovingPlatformSelfRunner::RecordPosition);
  service->AddLateFixedUpdate(*this, &MovingPlatformSelfRunner::MovePlatform);
  m_subscribed = true;
}

void MovingPlatformSelfRunner::OnDisable() {
  // The flag pairs each removal with an earlier subscription.
  if (!m_subscribed) return;
  if (FixedUpdateService* service = m_fixedUpdateService.Get()) {
    service->RemoveEarlyFixedUpdate(*this, &MovingPlatformSelfRunner::RecordPosition);
    service->RemoveLateFixedUpdate(*this, &MovingPlatformSelfRunner::MovePlatform);
  }
  m_subscribed = false;
}

void MovingPlatformSelfRunner::MovePlatform() {
  const engine::Vec2 now = GetTransform().Position().XY();
  const engine::Vec2 d = now - m_frameStartPosition;
  // Compares squared length, so moves shorter than 0.00001 units are not reported and add no zero
  // to the carry's mean.
  if (d.x * d.x + d.y * d.y >= 1e-10f)
    if (MovingPlatform* platform = m_platformToRun.Get()) platform->MoveCharacters(d);
  m_frameStartPosition = now;
}

}  // namespace game
