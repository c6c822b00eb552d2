#pragma once

#include <cstdint>

namespace game {

class IDoodad;

/// The record of one hit: who dealt it, how, and how much. Copied by value.
struct DamageData {
  enum class Method : std::int32_t { Normal = 0, Projectile = 1, DevoBlast = 2 };

  explicit DamageData(IDoodad* attacker) : attacker(attacker) {}
  DamageData(IDoodad* attacker, Method method, float amount) : attacker(attacker), method(method), amount(amount) {}
  DamageData(IDoodad* attacker, float amount) : attacker(attacker), amount(amount) {}
  DamageData(IDoodad* attacker, Method method) : attacker(attacker), method(method) {}

  IDoodad* attacker = nullptr;  // read during the hit only; never kept
  Method method = Method::Normal;
  float amount = 1.0f;          // health points
};

}  // namespace game
