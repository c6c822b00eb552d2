/*
 * Turns scaled frame time into the frames of a library clip and hands them to the object's sprite
 * renderer. The public Play calls end in Start(int, int), which sets the clip index and time and
 * shows the chosen frame; Update then recomputes the frame from m_time and calls Show when it
 * differs. Clip() resolves the index m_clip anew at each use, so a stale index yields null once it
 * is out of range.
 */
#include "engine/sprite/sprite_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sprite/frame_sprite.h"

namespace engine {

void SpriteAnimator::Fields(FieldSink& f) {
  f.Add("m_library", m_library);
  f.Add("m_defaultClip", m_defaultClip);
  f.Add("m_playAutomatically", m_playAutomatically);
}

void SpriteAnimator::Awake() { m_target = Ref<SpriteRenderer>(Object().GetComponent<SpriteRenderer>()); }

void SpriteAnimator::Start() {
  if (m_playAutomatically && !m_started) Play();
}

void SpriteAnimator::SetLibrary(AssetRef<SpriteClipLibrary> library) {
  m_library = std::move(library);
  // The index belongs to the old library's clip list. The sprite on screen stays until the next
  // play.
  m_clip = -1;
  m_playing = false;
}

const std::string& SpriteAnimator::defaultClip() const {
  static const std::string none;
  if (!m_defaultClip.empty()) return m_defaultClip;
  return m_library != nullptr ? m_library->defaultClip() : none;
}

const SpriteClip* SpriteAnimator::Clip() const {
  if (m_library == nullptr || m_clip < 0 || m_clip >= int(m_library->clips().size())) return nullptr;
  return &m_library->clips()[std::size_t(m_clip)];
}

const std::string& SpriteAnimator::currentClip() const {
  static const std::string none;
  const SpriteClip* clip = Clip();
  return clip != nullptr ? clip->name : none;
}

bool SpriteAnimator::IsPlaying(std::string_view name) const { return m_playing && currentClip() == name; }

const SpriteClip* SpriteAnimator::GetClipByName(std::string_view name) const {
  return m_library != nullptr ? m_library->Find(name) : nullptr;
}

bool SpriteAnimator::WarnUnknown(std::string_view name) {
  if (std::find(m_warned.begin(), m_warned.end(), name) != m_warned.end()) return false;
  m_warned.emplace_back(name);
  std::string what;
  if (m_library == nullptr) what = "has no clip library";
  else if (name.empty()) what = m_library->SourceName() + " names no default clip";
  else what = m_library->SourceName() + " has no clip \"" + std::string(name) + "\"";
  Log::Warning("sprite animator on '" + Name() + "' " + what + "; the current clip goes on", &Object());
  return true;
}

void SpriteAnimator::Play() {
  const std::string& name = defaultClip();
  if (name.empty()) {
    m_started = true;
    WarnUnknown("");
    return;
  }
  Play(name);
}

void SpriteAnimator::Play(std::string_view name) { PlayFromFrame(name, 0); }

void SpriteAnimator::PlayFromFrame(std::string_view name, int frame) {
  // Set even when the lookup fails, so an explicit request made before Start() keeps the default
  // clip from starting automatically.
  m_started = true;
  const SpriteClip* clip = GetClipByName(name);
  if (clip == nullptr) {
    WarnUnknown(name);
    return;
  }
  Start(int(clip - m_library->clips().data()), frame);
}

// Needs a clip with at least one frame and an fps above 0. Parse ensures both; clips added with
// AddClip must meet this themselves. Frame 3 at 12 fps starts at 0.25 s.
void SpriteAnimator::Start(int clipIndex, int frame) {
  m_clip = clipIndex;
  const SpriteClip& clip = *Clip();
  frame = std::clamp(frame, 0, clip.frameCount() - 1);
  m_time = double(frame) / double(clip.fps);
  m_startedFrame = Time::frameCount();
  m_playing = true;
  Show(frame);
}

void SpriteAnimator::Stop() {
  m_started = true;
  m_playing = false;
}

void SpriteAnimator::Show(int frame) {
  m_frame = frame;
  const SpriteClip* clip = Clip();
  if (clip == nullptr) return;
  SpriteRenderer* target = m_target.Get();
  // Looks again when Awake found no renderer or the reference no longer resolves. m_frame has
  // moved on regardless, so the clip keeps its timing without a renderer.
  if (target == nullptr) {
    target = Object().GetComponent<SpriteRenderer>();
    m_target = Ref<SpriteRenderer>(target);
    if (target == nullptr) return;
  }
  const SpriteRef& sprite = clip->frames[std::size_t(frame)];
  if (auto* frameSprite = dynamic_cast<FrameSprite*>(target)) frameSprite->ShowSprite(sprite, clip->frameNames[std::size_t(frame)]);
  else if (target->sprite() != sprite) target->SetSprite(sprite);
}

void SpriteAnimator::Update() {
  if (!m_playing || m_paused || Time::frameCount() == m_startedFrame) return;
  const SpriteClip* clip = Clip();
  if (clip == nullptr) return;
  m_time += double(Time::deltaTime());
  const int n = clip->frameCount();
  // A hair over the exact product keeps 5 frames of 1/60 s at 12 fps on frame 1, not 0.99999.
  const std::int64_t raw = std::int64_t(std::floor(m_time * double(clip->fps) + 1e-6));
  int frame = 0;
  switch (clip->wrap) {
    case SpriteClipWrap::Loop: frame = int(raw % n); break;
    case SpriteClipWrap::PingPong: {
      // The end frames are shown once per cycle: 4 frames give period 6 and the order 0, 1, 2, 3,
      // 2, 1, with p = 5 mapping to 6 - 5 = 1. A single frame would give period 0, hence the
      // minimum of 1.
      const std::int64_t period = std::max<std::int64_t>(1, 2 * n - 2);
      const int p = int(raw % period);
      frame = p < n ? p : int(period) - p;
      break;
    }
    case SpriteClipWrap::Once:
      if (raw >= n) {
        // Cleared before the signal so that a clip started by a handler stays playing. With 3
        // frames at 10 fps this point is reached at 0.3 s, when frame 2 has had its time.
        m_playing = false;
        if (m_frame != n - 1) Show(n - 1);
        completed.Emit(*clip);   // a handler may start another clip here; it shows at once
        return;
      }
      frame = int(raw);
      break;
  }
  if (frame != m_frame) Show(frame);
}

}  // namespace engine
