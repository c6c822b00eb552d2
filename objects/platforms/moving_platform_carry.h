#pragma once

#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/physics/physics_types.h"
#include "framework/events/delegate.h"

namespace game {

/// What all moving platforms of one engine share: the step of the last carry, the displacements reported
/// since then and the probe buffer. Held as `engine::Engine::Service<MovingPlatformCarry>()`, so every
/// engine (and every test) starts clean.
///
/// The carry rule: each platform's reports since the last carry add up to one displacement, and the hero
/// is moved once per physics step, in the late phase, by the mean of those per-platform totals. A
/// per-frame mover that reports twice within one step therefore still moves him by the platform's whole
/// move, and standing across two platforms moves him by the mean of theirs.
///
/// One physics step runs: early phase (platforms drop riders that no longer touch them) → the
/// controllers' physics-step hooks (they move and send "HandleHit") → the platforms' own hooks (they move
/// and report) → late phase (carry) → simulation → contacts → after-step routines. Reports made after the
/// carry (an after-step routine, a per-frame mover) wait for the next step's carry.
class MovingPlatformCarry final : public Trackable {
public:
  MovingPlatformCarry() : m_cachedBottomHits(3) {}

  /// Adds `displacement` to what `platform` moved since the last carry. The platform is only a key.
  void Report(const void* platform, engine::Vec2 displacement);
  /// Forgets what `platform` reported: it lost its rider, so nothing of it may carry him later.
  void Drop(const void* platform);
  /// Moves the hero's controller by the mean of the platforms' totals, at most once per physics step
  /// (`fixedFrameCount`); without reports nothing happens and the step is not recorded.
  void Carry(int fixedFrameCount);

  int lastMovedFixedFrameCount() const { return m_lastMovedFixedFrameCount; }
  bool hasPending() const { return !m_pending.empty(); }
  /// The probes' hit buffer; a controller may grow it. Never shrunk, so probes allocate nothing.
  std::vector<engine::RaycastHit>& cachedBottomHits() { return m_cachedBottomHits; }
  /// The same for the side probe that keeps a hero clinging to a platform's side.
  std::vector<engine::RaycastHit>& cachedSideHits() { return m_cachedSideHits; }

private:
  struct Pending {
    const void* platform;
    engine::Vec2 total;
  };
  int m_lastMovedFixedFrameCount = 0;
  std::vector<Pending> m_pending;
  std::vector<engine::RaycastHit> m_cachedBottomHits;
  std::vector<engine::RaycastHit> m_cachedSideHits;
};

}  // namespace game
