/*
 * Walks the map's hero in a straight line and reports when he gets there. MoveTo stores the target
 * and callback and enables the component; Update then advances the position each frame until it is
 * within the squared tolerance, disables the component, returns the animation to idle and runs the
 * callback. Init has to have made an animation first, because MoveTo does nothing without one.
 */
#include "menus/map/quib_avatar.h"

#include <cmath>
#include <utility>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void QuibAvatar::Fields(engine::FieldSink& f) {
  f.Add("m_quibAnimTemplates", m_quibAnimTemplates);
  f.Add("m_animParent", m_animParent);
  f.Add("m_speed", m_speed);
}

void QuibAvatar::Init(int formLevel) {
  // Form 1 uses template 0; form 0 or a form past the end of the list returns before anything
  // changes.
  const int index = formLevel - 1;
  if (index < 0 || index >= int(m_quibAnimTemplates.size())) return;
  engine::SceneObject* parent = m_animParent.Get();
  Anim* made = OvAnim::InstantiateAnim(m_quibAnimTemplates[std::size_t(index)].Get(),
                                       parent != nullptr ? &parent->GetTransform() : nullptr);
  if (made == nullptr) return;
  m_quibAnim = made;
  m_quibAnimObject = &made->sceneObject();
  m_quibAnim->Play("idle");
}

void QuibAvatar::FaceRight(bool right) {
  engine::SceneObject* parent = m_animParent.Get();
  if (parent == nullptr) return;
  engine::Vec3 scale = parent->GetTransform().LocalScale();
  // Taking the absolute value first makes repeats harmless: -2 facing right becomes 2 and stays 2.
  scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
  parent->GetTransform().SetLocalScale(scale);
}

void QuibAvatar::MoveTo(engine::Vec3 target, std::function<void()> arrived) {
  Anim* anim = m_quibAnimObject.Get() != nullptr ? m_quibAnim : nullptr;
  if (anim == nullptr) return;
  m_quibArrivedCallback = std::move(arrived);
  SetEnabled(true);
  m_targetPosition = target;
  anim->Play(anim->HasClip("run") ? "run" : "walk");
  const float x = GetTransform().Position().x;
  if (target.x != x) FaceRight(target.x > x);
}

void QuibAvatar::DispatchArrivedCallback() {
  if (m_quibArrivedCallback) m_quibArrivedCallback();
}

void QuibAvatar::Update() {
  engine::Transform& t = GetTransform();
  const engine::Vec3 toTarget = m_targetPosition - t.Position();
  const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z);
  const float step = m_speed * engine::Time::deltaTime();
  // The last step lands on the target instead of overshooting: at speed 120 a 0.05 s frame covers
  // 6 units, so a remaining 4 snaps. The division never sees a zero distance.
  t.SetPosition(distance <= step || distance == 0.0f ? m_targetPosition : t.Position() + toTarget * (step / distance));
  const engine::Vec3 left = m_targetPosition - t.Position();
  if (left.x * left.x + left.y * left.y + left.z * left.z >= _mapEpsilon) return;
  SetEnabled(false);
  if (m_quibAnimObject.Get() != nullptr) m_quibAnim->Play("idle");
  // The callback may start the next walk, which enables the avatar again.
  std::function<void()> arrived = m_quibArrivedCallback;
  // Runs the local copy, because a MoveTo inside it replaces the member while the function is
  // still running.
  if (arrived) arrived();
}

}  // namespace game
