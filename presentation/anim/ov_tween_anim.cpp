/*
 * Maps clip names to UI tweeners so that a tween can be played by name, forwards or in reverse.
 * The authored list is copied into a lookup table when anim() is first called, so later edits to
 * the list do not reach the back-end. Whether a tweener is enabled is the only playback state:
 * Play enables one after disabling the rest, Stop disables them all, and IsPlaying reads the same
 * flag. Much of the remaining interface throws, while the camera and bounds queries warn and
 * return a fixed answer.
 */
#include "presentation/anim/ov_tween_anim.h"

#include "core/base/kinematics/real_time_text.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/ui/tweener.h"
#include "framework/utils/framework_errors.h"

namespace game {
namespace {

// The noreturn mark lets the non-void members below consist of this call alone, with no return
// value to make up.
[[noreturn]] void NotImplemented() { throw NotImplementedError(""); }

}  // namespace

void TweenClipName::Fields(engine::FieldSink& f) {
  f.Add("clipName", clipName);
  f.Add("tweener", tweener);
  f.Add("reverse", reverse);
}

void OvTweenAnim::Fields(engine::FieldSink& f) { f.Add("m_tweenClips", m_tweenClips); }

Anim* OvTweenAnim::anim() {
  if (!m_anim) m_anim = std::make_unique<TweenAnim>(GetTransform(), m_tweenClips);
  return m_anim.get();
}

OvTweenAnim::TweenAnim::TweenAnim(engine::Transform& transform, const std::vector<TweenClipName>& clips)
    : AnimBackend(transform) {
  // The first authored clip is the one Play() uses when no name is given.
  if (!clips.empty()) m_defaultClip = clips.front();
  for (const TweenClipName& clip : clips) {
    // The first entry with a name wins: from "in", "out", "in" the table keeps the first "in" and
    // "out", and the third entry is reported and skipped. The default clip's name therefore always
    // leads back to the default entry.
    if (m_tweenClips.count(clip.clipName) != 0) {
      engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) + "] TweenAnim on " +
                           transform.Object().Name() + " has multiple tween clips named " + clip.clipName + ".");
      continue;
    }
    m_tweenClips.emplace(clip.clipName, clip);
  }
}

float OvTweenAnim::TweenAnim::alpha() { NotImplemented(); }
void OvTweenAnim::TweenAnim::SetAlpha(float) { NotImplemented(); }
engine::Color OvTweenAnim::TweenAnim::color() { NotImplemented(); }
void OvTweenAnim::TweenAnim::SetColor(engine::Color) { NotImplemented(); }
bool OvTweenAnim::TweenAnim::isHidden() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }
void OvTweenAnim::TweenAnim::SetIsHidden(bool) { throw NotSupportedError(ANIM_NOT_SUPPORTED); }
std::optional<std::string> OvTweenAnim::TweenAnim::currentClip() { NotImplemented(); }

// Lists the table's keys, so a name authored twice appears once.
std::vector<std::string> OvTweenAnim::TweenAnim::clipNames() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : m_tweenClips) names.push_back(name);
  return names;
}

bool OvTweenAnim::TweenAnim::isPlaying() { NotImplemented(); }

// Answers true for any camera, null included, so a live tween member is enough to make a group
// count as on camera.
bool OvTweenAnim::TweenAnim::OnCamera(engine::Camera*) {
  engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " OvTweenAnim.OnCamera(Camera) on " +
                       sceneObject().Name() + " is not implemented. Returning true.");
  return true;
}

engine::Bounds OvTweenAnim::TweenAnim::bounds() {
  engine::Log::Warning(std::to_string(engine::Time::frameCount()) + " bounds not supported on OvTweenAnim.");
  return {};
}

float OvTweenAnim::TweenAnim::speed() { NotImplemented(); }
// The exception type matters: the group's constructor catches NotImplementedError from this call
// and keeps the tween as a member, whereas an unrelated type would escape it.
void OvTweenAnim::TweenAnim::SetSpeed(float) { NotImplemented(); }
float OvTweenAnim::TweenAnim::normalizedTime() { throw NotSupportedError(ANIM_NOT_SUPPORTED); }

void OvTweenAnim::TweenAnim::Play() {
  Stop();
  if (m_defaultClip) Play(m_defaultClip->clipName);
}

// Everything is stopped before the lookup, so an unknown name or a lost tweener leaves all clips
// stopped.
void OvTweenAnim::TweenAnim::Play(std::string_view clip) {
  Stop();
  auto it = m_tweenClips.find(clip);
  if (it == m_tweenClips.end()) return;
  engine::ui::Tweener* tweener = it->second.tweener.Get();
  if (tweener == nullptr) return;
  tweener->SetEnabled(true);
  // The tweener takes a forward flag, hence the negation: an entry marked reverse passes false.
  tweener->Play(!it->second.reverse);
  tweener->ResetToBeginning();
}

void OvTweenAnim::TweenAnim::Queue(std::string_view) { NotImplemented(); }
void OvTweenAnim::TweenAnim::PlayIfNotPlaying(std::string_view) { NotImplemented(); }

void OvTweenAnim::TweenAnim::Stop() {
  for (auto& [name, clip] : m_tweenClips)
    if (engine::ui::Tweener* tweener = clip.tweener.Get()) tweener->SetEnabled(false);
}

bool OvTweenAnim::TweenAnim::HasClip(std::string_view clip) { return m_tweenClips.count(clip) != 0; }

// Looks at the tweener, not at which name started it: if "open" and "close" share one tweener,
// both count as playing while it is enabled.
bool OvTweenAnim::TweenAnim::IsPlaying(std::string_view clip) {
  auto it = m_tweenClips.find(clip);
  if (it == m_tweenClips.end()) return false;
  engine::ui::Tweener* tweener = it->second.tweener.Get();
  return tweener != nullptr && tweener->IsEnabled();
}

// An unknown name logs a warning and gives 0; a known clip whose tweener is gone gives 0 silently.
float OvTweenAnim::TweenAnim::GetLength(std::string_view clip) {
  auto it = m_tweenClips.find(clip);
  if (it == m_tweenClips.end()) {
    engine::Log::Warning(RealTimeText() + " Could not find a clip named " + std::string(clip) +
                         ". Returning zero seconds.");
    return 0.0f;
  }
  engine::ui::Tweener* tweener = it->second.tweener.Get();
  return tweener != nullptr ? tweener->duration() : 0.0f;
}

void OvTweenAnim::TweenAnim::SetNormalizedTime(std::string_view, float) { NotImplemented(); }
void OvTweenAnim::TweenAnim::PlayRandomClip(std::string_view) { NotImplemented(); }

}  // namespace game
