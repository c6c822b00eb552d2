/*
 * Moves, fades and counts a floating text from a single clock, m_elapsedTime. An Init overload,
 * DisplayString or XP sets the text and the object to follow; Update then derives position, alpha
 * and, for damage whose two amounts differ, the number and scale. Nothing resets the clock, so one
 * instance serves one float and then destroys its object.
 */
#include "world/scene/combat_text.h"

#include <algorithm>
#include <cmath>

#include "core/contracts/i_quib.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "engine/render/camera.h"
#include "framework/utils/interpolate.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void CombatText::Fields(engine::FieldSink& f) {
  f.Add("combatText", combatText);
  f.Add("floatHeight", floatHeight);
  f.Add("floatTime", floatTime);
  f.Add("shakeDistance", shakeDistance);
}

void CombatText::Awake() {
  engine::Transform& self = GetTransform();
  if (self.Parent() == nullptr) {
    if (engine::Camera* camera = engine::Camera::main().Get()) self.SetParent(&camera->GetTransform());
    if (IQuib* quib = IQuib::instance()) {
      const engine::Vec3 at = quib->quibTransform().Position();
      self.SetPosition({at.x, at.y, 0.0f});
    }
  }
  // The anchor for a text that is given nothing to follow: Update floats it from here.
  m_lastKnownPosition = self.Position();
  m_originalScale = self.LocalScale();
}

// A null `follow` clears the target but keeps the last anchor, so the text still has a place to
// float from.
void CombatText::Follow(engine::SceneObject* follow) {
  m_transformToFollow = follow == nullptr ? engine::Ref<engine::SceneObject>() : engine::Ref<engine::SceneObject>(*follow);
  if (follow != nullptr) m_lastKnownPosition = follow->GetTransform().Position();
}

void CombatText::Show(const std::string& text) {
  if (OvUITxt* label = combatText.Get()) label->SetText(text);
}

// Base 10 with final 15 grows, 10 with 5 shrinks. Equal amounts set neither flag, and Update then
// leaves text and scale alone.
void CombatText::Init(int baseDamage, int finalDamage, engine::SceneObject* follow, bool shake) {
  Follow(follow);
  m_grow = baseDamage < finalDamage;
  m_shrink = finalDamage < baseDamage;
  Show("-" + std::to_string(baseDamage));
  // Taken again so that a scale set since Awake is the one Update multiplies.
  m_originalScale = GetTransform().LocalScale();
  m_damage = true;
  m_shake = shake;
  m_originalDam = baseDamage;
  m_actualDam = finalDamage;
}

// m_damage stays false here, so Update does not rewrite the text or the scale.
void CombatText::Init(int healAmount, engine::SceneObject* follow) {
  Follow(follow);
  Show("+" + std::to_string(healAmount));
}

void CombatText::DisplayString(const std::string& text, engine::SceneObject* follow) {
  Follow(follow);
  Show(text);
}

void CombatText::XP(int amount, engine::SceneObject* follow) {
  Follow(follow);
  Show("+" + std::to_string(amount) + " px");
}

void CombatText::Update() {
  m_elapsedTime += engine::Time::deltaTime();   // frame time: numbers finish floating during a pause
  // The number stays where its character was last seen once the character goes.
  if (engine::SceneObject* followed = m_transformToFollow.Get()) m_lastKnownPosition = followed->GetTransform().Position();
  float x = 0.0f;
  // Easing out makes the rise fast at first and slow near floatHeight.
  float y = Interpolate::EaseOutExpo(0.0f, floatHeight, m_elapsedTime, floatTime);
  // Shakes for the first half of the float only. Each frame's offset is added to the anchor, not
  // to the last position, so the jitter does not drift.
  if (m_shake && m_elapsedTime < floatTime * 0.5f) {
    engine::Random& random = engine::Engine::Current().Service<engine::Random>();
    x += shakeDistance * random.Range(-1.0f, 1.0f);
    y += shakeDistance * random.Range(-1.0f, 1.0f);
  }
  GetTransform().SetPosition(m_lastKnownPosition + engine::Vec3(x, y, 0.0f));

  if (OvUITxt* label = combatText.Get()) {
    engine::Color tint = label->tintColor();
    // The max holds the alpha at 1 for the first half second. With floatTime 1 the fade then runs
    // from 0.5 s to 1 s, ending as the text goes; a shorter floatTime cuts it off.
    tint.a = Interpolate::EaseInExpo(1.0f, -1.0f, std::max(0.0f, m_elapsedTime - 0.5f), floatTime * 0.5f);
    label->SetTintColor(tint);
  }

  if (m_damage && (m_grow || m_shrink)) {
    // The second argument is the change, not the end value: 10 to 15 passes 10 and 5. Likewise the
    // scale factor below goes from 1 by +1 to 2, or by -0.5 to 0.5.
    const float shown = Interpolate::EaseInOutExpo(float(m_originalDam), float(m_actualDam - m_originalDam), m_elapsedTime,
                                                   floatTime);
    Show("-" + std::to_string(int(std::nearbyint(shown))));   // the default rounding mode sends halves to even
    const float factor = Interpolate::EaseInOutExpo(1.0f, m_grow ? 1.0f : -0.5f, m_elapsedTime, floatTime);
    // Multiplies the stored scale, since multiplying the current one would compound every frame.
    GetTransform().SetLocalScale(m_originalScale * factor);
  }

  if (m_elapsedTime > floatTime) engine::Destroy(Object());
}

}  // namespace game
