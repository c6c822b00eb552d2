/*
 * Collects displacements per platform and, at most once per physics step, moves the hero's
 * controller by the mean of the totals.
 */
#include "objects/platforms/moving_platform_carry.h"

#include "core/contracts/i_quib.h"
#include "core/controllers/i_character_controller.h"

namespace game {

void MovingPlatformCarry::Report(const void* platform, engine::Vec2 displacement) {
  for (Pending& p : m_pending)
    if (p.platform == platform) {
      p.total += displacement;
      return;
    }
  m_pending.push_back({platform, displacement});
}

void MovingPlatformCarry::Drop(const void* platform) {
  std::erase_if(m_pending, [platform](const Pending& p) { return p.platform == platform; });
}

void MovingPlatformCarry::Carry(int fixedFrameCount) {
  if (m_lastMovedFixedFrameCount >= fixedFrameCount) return;
  if (m_pending.empty()) return;
  engine::Vec2 sum{};
  for (const Pending& p : m_pending) sum += p.total;
  // Totals of (2, 0) and (0, 0) give (1, 0), as a platform that reported zero still counts in the
  // divisor.
  const engine::Vec2 mean = sum * (1.0f / float(m_pending.size()));
  // Cleared even when there is no hero, so old moves cannot reach one who appears later.
  m_pending.clear();
  if (IQuib* hero = IQuib::instance())
    if (ICharacterController* c = hero->characterController()) c->SetPosition(c->position() + mean);
  m_lastMovedFixedFrameCount = fixedFrameCount;
}

}  // namespace game
