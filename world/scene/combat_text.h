#pragma once

#include <string>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvUITxt;

/// A number floating up over a character on frame time: damage, healing, experience or any text. It
/// rises by floatHeight over floatTime, stays fully visible for half a second and then fades, and is
/// destroyed once floatTime has passed. A damage number that was scaled up or down counts from the base
/// amount to the final one while growing (to twice its size) or shrinking (to half).
class CombatText final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  /// Without a parent it goes under the main camera, at the hero's position with z 0; without a hero it
  /// stays where it is.
  void Awake() override;
  void Update() override;

  /// Damage: shows "-" + base.
  void Init(int baseDamage, int finalDamage, engine::SceneObject* follow, bool shake);
  /// Healing: shows "+" + amount.
  void Init(int healAmount, engine::SceneObject* follow);
  void DisplayString(const std::string& text, engine::SceneObject* follow);
  /// Experience: shows "+" + amount + " px".
  void XP(int amount, engine::SceneObject* follow);

  int originalDam() const { return m_originalDam; }
  void SetOriginalDam(int value) { m_originalDam = value; }
  int actualDam() const { return m_actualDam; }
  void SetActualDam(int value) { m_actualDam = value; }

  engine::Ref<OvUITxt> combatText;
  float floatHeight = 0.0f;
  float floatTime = 0.0f;
  float shakeDistance = 0.0f;

private:
  void Follow(engine::SceneObject* follow);
  void Show(const std::string& text);

  engine::Vec3 m_lastKnownPosition{};
  engine::Vec3 m_originalScale{1.0f, 1.0f, 1.0f};
  float m_elapsedTime = 0.0f;
  engine::Ref<engine::SceneObject> m_transformToFollow;
  bool m_grow = false;
  bool m_shrink = false;
  bool m_shake = false;
  bool m_damage = false;
  int m_originalDam = 0;
  int m_actualDam = 0;
};

}  // namespace game
