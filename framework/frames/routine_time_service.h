#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/frames/frame_service.h"

namespace game {

/// A frame service ticked at the end of every frame by a routine that runs on another component. It ticks
/// from RunTimeService() until that component is destroyed or disabled (or this service is destroyed).
class RoutineTimeService final : public FrameService, public Trackable {
public:
  explicit RoutineTimeService(engine::Component& frameRunner) : m_frameRunner(&frameRunner) {}

  /// Starts the ticking routine on the frame runner; returns this service.
  RoutineTimeService& RunTimeService();

  float time() const override;
  float deltaTime() const override;
  /// Not supported: throws NotSupportedError and changes nothing.
  void ResetTime() override;

private:
  static engine::Routine Tick(RoutineTimeService* self, std::weak_ptr<const void> alive,
                              engine::Ref<engine::Component> runner);

  engine::Ref<engine::Component> m_frameRunner;
};

}  // namespace game
