/*
 * Puts a sprite animator behind the common animation interface, so callers can start, queue and
 * query flip-book clips without knowing the engine component. The back-end is made through anim()
 * and looks the animator up again on each use, so a vanished animator leads to a neutral answer or
 * no action. Clip names queued during playback wait in a list, and the animator's completed signal
 * drives that list forward. Requests a flip-book does not offer either throw, log a warning or are
 * ignored, depending on the member.
 */
#include "presentation/anim/ov_frame_anim.h"

#include <algorithm>
#include <cmath>

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sprite/sprite_animator.h"
#include "framework/utils/bounds_utility.h"
#include "framework/utils/framework_errors.h"

namespace game {
namespace {

constexpr const char* NOT_ME = "Implement me if you want me.";

}  // namespace

Anim* OvFrameAnim::anim() {
  return BackendOver<engine::SpriteAnimator>(m_anim, *this, "OvFrameAnim", "SpriteAnimator");
}

// The callback captures this back-end, while the connection lives as long as the owner. The two
// match because the owner keeps the back-end in m_anim; resetting m_anim while the owner lives
// would leave a callback into a destroyed object.
OvFrameAnim::FrameAnim::FrameAnim(OvFrameAnim& owner, engine::SpriteAnimator& animator)
    : CompletingAnim(owner.GetTransform(), "OvFrameAnim.ClipCompleted"),
      m_owner(owner),
      m_frameSpriteAnimator(&animator) {
  // Never disconnected: the connection dies with its owner component.
  animator.completed.Connect(owner, [this](const engine::SpriteClip& clip) { HandleAnimationCompleted(clip); });
}

// Subscribers hear of the completion before the queue is read, so a name they append is seen in
// this same pass. At most one queued clip starts per completion: with "gone", "run" and "idle"
// waiting and "gone" unknown to the animator, "gone" is dropped, "run" starts and "idle" waits for
// the next completion.
void OvFrameAnim::FrameAnim::HandleAnimationCompleted(const engine::SpriteClip&) {
  ClipCompleted.Invoke();
  while (!m_queuedClipNames.empty()) {
    // The name is moved out first because pop_front() destroys the element that front() refers to.
    const std::string name = std::move(m_queuedClipNames.front());
    m_queuedClipNames.pop_front();
    if (!name.empty() && HasClip(name)) {
      if (engine::SpriteAnimator* animator = Animator()) animator->Play(name);
      return;
    }
  }
}

// Reads the sprite renderer on the animator's own object; without an animator or a renderer the
// sprite counts as fully transparent.
float OvFrameAnim::FrameAnim::alpha() {
  engine::SpriteAnimator* animator = Animator();
  engine::SpriteRenderer* sprite = animator != nullptr ? animator->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite != nullptr ? sprite->color().a : 0.0f;
}
void OvFrameAnim::FrameAnim::SetAlpha(float) { throw NotSupportedError(NOT_ME); }

engine::Color OvFrameAnim::FrameAnim::color() {
  engine::Log::Warning(RealTimeText() + " OvFrameAnim on " + m_owner.Name() +
                       " does not support the color property. Implement it if you need it.");
  return engine::Color::White();
}
// Calls the getter only for its warning; the colour passed in is dropped.
void OvFrameAnim::FrameAnim::SetColor(engine::Color) { (void)color(); }

bool OvFrameAnim::FrameAnim::isHidden() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }
void OvFrameAnim::FrameAnim::SetIsHidden(bool) { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

std::optional<std::string> OvFrameAnim::FrameAnim::currentClip() {
  engine::SpriteAnimator* animator = Animator();
  if (animator == nullptr || animator->currentClip().empty()) return std::nullopt;
  return animator->currentClip();
}

std::vector<std::string> OvFrameAnim::FrameAnim::clipNames() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

bool OvFrameAnim::FrameAnim::isPlaying() {
  engine::SpriteAnimator* animator = Animator();
  return animator != nullptr && animator->playing();
}

// Spans a world box between the viewport corners (0,0) and (1,1) and tests it against the sprite's
// bounds in two dimensions, so depth does not decide the result.
bool OvFrameAnim::FrameAnim::OnCamera(engine::Camera* camera) {
  if (camera == nullptr) return false;
  engine::Bounds view;
  view.SetMinMax(camera->ViewportToWorldPoint({0, 0, 0}), camera->ViewportToWorldPoint({1, 1, 1}));
  return BoundsUtility::Intersect2D(view, bounds());
}

engine::Bounds OvFrameAnim::FrameAnim::bounds() {
  engine::SpriteAnimator* animator = Animator();
  engine::SpriteRenderer* sprite = animator != nullptr ? animator->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite != nullptr ? sprite->bounds() : engine::Bounds{};
}

float OvFrameAnim::FrameAnim::speed() {
  engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) +
                       " speed property is not supported for OvFrameAnims.");
  return 1.0f;
}
// Ignores the value without throwing, which lets a group set a speed on its frame members.
void OvFrameAnim::FrameAnim::SetSpeed(float) {}

float OvFrameAnim::FrameAnim::normalizedTime() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

void OvFrameAnim::FrameAnim::Pause(bool pause) {
  if (engine::SpriteAnimator* animator = Animator()) animator->SetPaused(pause);
}
void OvFrameAnim::FrameAnim::Play() {
  if (engine::SpriteAnimator* animator = Animator()) animator->Play();
}
void OvFrameAnim::FrameAnim::Play(std::string_view clip) {
  if (engine::SpriteAnimator* animator = Animator()) animator->Play(clip);
}

// Starts the clip at once when nothing is playing; otherwise the name waits for
// HandleAnimationCompleted. An unknown clip is refused here with a warning, and checked again when
// its turn comes.
void OvFrameAnim::FrameAnim::Queue(std::string_view clip) {
  if (!HasClip(clip)) {
    engine::Log::Warning(RealTimeText() + " Cannot queue " + std::string(clip) +
                         " because we could not find the clip on this animation.");
    return;
  }
  if (isPlaying()) {
    m_queuedClipNames.emplace_back(clip);
    return;
  }
  // The animator needs no null check here, since HasClip() returned true and does so only with an
  // animator present.
  Animator()->Play(clip);
}

// The test is about this clip alone: a different clip that is running gets replaced.
void OvFrameAnim::FrameAnim::PlayIfNotPlaying(std::string_view clip) {
  engine::SpriteAnimator* animator = Animator();
  if (animator != nullptr && !animator->IsPlaying(clip)) animator->Play(clip);
}

// Leaves the queue as it is, so waiting names stay there until a later completion.
void OvFrameAnim::FrameAnim::Stop() {
  if (engine::SpriteAnimator* animator = Animator()) animator->Stop();
}

bool OvFrameAnim::FrameAnim::HasClip(std::string_view clip) {
  engine::SpriteAnimator* animator = Animator();
  return animator != nullptr && animator->GetClipByName(clip) != nullptr;
}

bool OvFrameAnim::FrameAnim::IsPlaying(std::string_view clip) {
  engine::SpriteAnimator* animator = Animator();
  return animator != nullptr && animator->IsPlaying(clip);
}

// Seconds are frames divided by frame rate: 12 frames at 24 fps last 0.5. An unknown clip or a
// rate of zero or less gives 0, which also avoids the division.
float OvFrameAnim::FrameAnim::GetLength(std::string_view clip) {
  engine::SpriteAnimator* animator = Animator();
  const engine::SpriteClip* found = animator != nullptr ? animator->GetClipByName(clip) : nullptr;
  return found != nullptr && found->fps > 0.0f ? float(found->frameCount()) / found->fps : 0.0f;
}

void OvFrameAnim::FrameAnim::SetNormalizedTime(std::string_view clip, float t) {
  engine::SpriteAnimator* animator = Animator();
  const engine::SpriteClip* found = animator != nullptr ? animator->GetClipByName(clip) : nullptr;
  if (found == nullptr) {
    engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] Could not find clip " +
                         std::string(clip) + ". SetNormalizedTime() ignored.");
    return;
  }
  const int n = found->frameCount();
  animator->Play(clip);
  // The upper limit is the last frame, not the count: with 8 frames, t = 0.5 gives frame 4, while
  // t = 1 gives 8 and is clamped to 7. The inner max keeps the limit at 0 for an empty clip,
  // because std::clamp needs a low bound no greater than the high one.
  const float frame = std::clamp(float(n) * t, 0.0f, float(std::max(n - 1, 0)));
  animator->PlayFromFrame(clip, int(std::nearbyint(frame)));   // halves go to the even frame
}

// Fails by way of clipNames(), which throws.
void OvFrameAnim::FrameAnim::PlayRandomClip(std::string_view) { (void)clipNames(); }

}  // namespace game
