/*
 * Plays several animations as one by passing each command to every member and merging their
 * answers into one. The back-end gathers its members once, in its constructor, and afterwards
 * reaches them through refs, skipping those that no longer resolve. Colour, speed and the hidden
 * flag are remembered by the group itself, so reading them back gives what was last set on the
 * group, not what the members hold. An exception from a member ends the pass and reaches the
 * caller, except for the missing speed support handled during construction.
 */
#include "presentation/anim/ov_multi_anim.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "framework/utils/framework_errors.h"
#include "presentation/anim/bounds_union.h"

namespace game {
std::vector<OvAnim*> OvMultiAnim::MultiAnim::m_cachedAnimations;

// Replaces a back-end that anim() may have made earlier, so the members are gathered afresh. A
// pointer taken from anim() before this call must not be kept, and the remembered colour, speed
// and hidden flag return to their defaults.
void OvMultiAnim::Start() { m_anim = std::make_unique<MultiAnim>(*this); }

Anim* OvMultiAnim::anim() {
  if (!m_anim) m_anim = std::make_unique<MultiAnim>(*this);
  return m_anim.get();
}

OvMultiAnim::MultiAnim::MultiAnim(OvMultiAnim& group) : AnimBackend(group.GetTransform()) {
  m_cachedAnimations.clear();
  group.Object().GetComponentsInChildren(m_cachedAnimations, false);
  // The search also finds the group itself, which must not become its own member; comparing
  // transforms leaves out everything on the group's object.
  for (OvAnim* a : m_cachedAnimations)
    if (&a->GetTransform() != &transform()) m_animations.emplace_back(a);
  // Emptied before any member is called, so the shared scratch list is free again should a
  // member's SetSpeed build a nested group.
  m_cachedAnimations.clear();
  for (const auto& ref : m_animations) {
    OvAnim* member = ref.Get();
    try {
      member->SetSpeed(1.0f);
    } catch (const NotImplementedError&) {
      // A tween member has no speed; the group still plays it.
      if (!group.m_reportedSpeedless)
        engine::Log::Warning("OvMultiAnim on " + group.Name() + ": member " + member->Name() +
                                 " takes no speed and is left at its own",
                             &group.Object());
      // The flag sits on the component, not the back-end, so the rebuild in Start does not repeat
      // the warning. With three such members only the first is named.
      group.m_reportedSpeedless = true;
    }
  }
}

// Only refs that still resolve are counted: alphas of 1 and 0.5 beside a lost member average 0.75.
float OvMultiAnim::MultiAnim::alpha() {
  float sum = 0.0f;
  int count = 0;
  Each([&](OvAnim& a) {
    sum += a.alpha();
    ++count;
  });
  return count > 0 ? sum / float(count) : 1.0f;
}

void OvMultiAnim::MultiAnim::SetAlpha(float alpha) {
  Each([&](OvAnim& a) { a.SetAlpha(alpha); });
}

void OvMultiAnim::MultiAnim::SetColor(engine::Color color) {
  m_color = color;
  Each([&](OvAnim& a) { a.SetColor(color); });
}

// Compares with the group's own flag, which starts false, so a first SetIsHidden(false) reaches no
// member.
void OvMultiAnim::MultiAnim::SetIsHidden(bool hidden) {
  if (hidden == m_isHidden) return;
  m_isHidden = hidden;
  Each([&](OvAnim& a) { a.SetIsHidden(hidden); });
}

// The first member, in gathering order, that reports a non-empty clip speaks for the group.
std::optional<std::string> OvMultiAnim::MultiAnim::currentClip() {
  for (const auto& ref : m_animations)
    if (OvAnim* a = ref.Get())
      if (std::optional<std::string> clip = a->currentClip(); clip && !clip->empty()) return clip;
  return std::nullopt;
}

std::vector<std::string> OvMultiAnim::MultiAnim::clipNames() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

// Once a member says yes, the short circuit keeps later members from being asked, though the loop
// still visits them.
bool OvMultiAnim::MultiAnim::isPlaying() {
  bool any = false;
  Each([&](OvAnim& a) { any = any || a.isPlaying(); });
  return any;
}

bool OvMultiAnim::MultiAnim::OnCamera(engine::Camera* camera) {
  bool any = false;
  Each([&](OvAnim& a) { any = any || a.OnCamera(camera); });
  return any;
}

engine::Bounds OvMultiAnim::MultiAnim::bounds() {
  engine::Bounds total;
  bool any = false;
  Each([&](OvAnim& a) { Encapsulate(total, a.bounds(), any); });
  return total;
}

void OvMultiAnim::MultiAnim::SetSpeed(float speed) {
  m_speed = speed;
  Each([&](OvAnim& a) { a.SetSpeed(speed); });
}

// The furthest member wins: 0.25 and 0.6 give 0.6. Without members the result is 0.
float OvMultiAnim::MultiAnim::normalizedTime() {
  float largest = 0.0f;
  Each([&](OvAnim& a) { largest = std::max(largest, a.normalizedTime()); });
  return largest;
}

void OvMultiAnim::MultiAnim::Pause(bool pause) {
  Each([&](OvAnim& a) { a.Pause(pause); });
}
void OvMultiAnim::MultiAnim::Play() {
  Each([&](OvAnim& a) { a.Play(); });
}
// Members without the clip carry on undisturbed. Particle members deny having any named clip, so
// only the Play() without a name starts them.
void OvMultiAnim::MultiAnim::Play(std::string_view clip) {
  Each([&](OvAnim& a) {
    if (a.HasClip(clip)) a.Play(clip);
  });
}
void OvMultiAnim::MultiAnim::Queue(std::string_view clip) {
  Each([&](OvAnim& a) {
    if (a.HasClip(clip)) a.Queue(clip);
  });
}
void OvMultiAnim::MultiAnim::PlayIfNotPlaying(std::string_view clip) {
  Each([&](OvAnim& a) {
    if (a.HasClip(clip)) a.PlayIfNotPlaying(clip);
  });
}
void OvMultiAnim::MultiAnim::Stop() {
  Each([&](OvAnim& a) { a.Stop(); });
}

bool OvMultiAnim::MultiAnim::HasClip(std::string_view clip) {
  bool any = false;
  Each([&](OvAnim& a) { any = any || a.HasClip(clip); });
  return any;
}

bool OvMultiAnim::MultiAnim::IsPlaying(std::string_view clip) {
  bool any = false;
  Each([&](OvAnim& a) { any = any || a.IsPlaying(clip); });
  return any;
}

float OvMultiAnim::MultiAnim::GetLength(std::string_view clip) {
  float longest = 0.0f;
  Each([&](OvAnim& a) {
    // The HasClip test matters: a particle member would return its duration for any name, and a
    // tween member would log a warning for an unknown one.
    if (a.HasClip(clip)) longest = std::max(longest, a.GetLength(clip));
  });
  return longest;
}

void OvMultiAnim::MultiAnim::SetNormalizedTime(std::string_view clip, float t) {
  Each([&](OvAnim& a) {
    if (a.HasClip(clip)) a.SetNormalizedTime(clip, t);
    else a.Stop();
  });
}

void OvMultiAnim::MultiAnim::PlayRandomClip(std::string_view) { (void)clipNames(); }

}  // namespace game
