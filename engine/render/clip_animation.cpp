/*
 * Plays named clips on a scene object and blends their poses. Each clip has a ClipState holding
 * its play head and weight; Play, Stop and CrossFade change those states, and Advance does the
 * work of a frame. For each enabled state Advance moves the fade, then the time, then fires the
 * events crossed and checks for the end. After that it applies one blended pose through the mixer
 * and may start the next queued clip.
 */
#include "engine/render/clip_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace engine {

void ClipAnimation::Fields(FieldSink& f) {
  f.Add("clip", m_defaultAsset);
  f.Add("clips", m_clipAssets);
  f.Add("playAutomatically", m_playAutomatically);
  f.Add("wrapMode", m_wrapMode);
}

// The clip list goes first, so SetClip adds the default clip only when no state already carries
// its name.
void ClipAnimation::Awake() {
  for (const AssetRef<AnimationClip>& a : m_clipAssets)
    if (a) AddClip(a.Shared());
  if (m_defaultAsset) SetClip(m_defaultAsset.Shared());
}

void ClipAnimation::Start() {
  if (m_playAutomatically && m_defaultClip != nullptr && !isPlaying()) Play();
}

// An empty name means the clip's own. Adding under a name already in use swaps the clip but keeps
// that state's time, weight and enabled flag.
void ClipAnimation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (clip == nullptr) return;
  if (name.empty()) name = clip->name();
  if (ClipState* existing = FindState(name)) {
    existing->clip = std::move(clip);
    // The binding belongs to the old clip's curves; BindingOf builds a new one when it is next
    // needed.
    existing->binding.reset();
    return;
  }
  ClipState s;
  s.name = std::move(name);
  s.clip = std::move(clip);
  // Growing the vector can move the states, so a ClipState pointer from FindState does not outlast
  // adding a new name.
  m_states.push_back(std::move(s));
}

std::shared_ptr<const AnimationClip> ClipAnimation::GetClip(std::string_view name) const {
  const ClipState* s = FindState(name);
  return s != nullptr ? s->clip : nullptr;
}

void ClipAnimation::SetClip(std::shared_ptr<const AnimationClip> clip) {
  m_defaultClip = std::move(clip);
  if (m_defaultClip != nullptr && !HasClip(m_defaultClip->name())) AddClip(m_defaultClip);
}

ClipState* ClipAnimation::FindState(std::string_view name) {
  for (ClipState& s : m_states)
    if (s.name == name) return &s;
  return nullptr;
}

const ClipState* ClipAnimation::FindState(std::string_view name) const {
  for (const ClipState& s : m_states)
    if (s.name == name) return &s;
  return nullptr;
}

// The state's mode wins, then the component's, then the clip's; Default at one level defers to the
// next.
ClipWrapMode ClipAnimation::WrapOf(const ClipState& s) const {
  if (s.wrapMode != ClipWrapMode::Default) return s.wrapMode;
  if (m_wrapMode != ClipWrapMode::Default) return m_wrapMode;
  return s.clip ? s.clip->wrapMode() : ClipWrapMode::Once;
}

// Bindings are built on first use, since resolving paths and fields is costly next to sampling.
// The clip comparison catches a state whose clip was replaced directly through States().
ClipBinding& ClipAnimation::BindingOf(ClipState& s) {
  if (s.binding == nullptr || s.binding->Clip() != s.clip) s.binding = std::make_unique<ClipBinding>(s.clip, Object());
  return *s.binding;
}

// A state already playing keeps its play head. A stopped one starts at 0, or at its end for
// negative speed: a 2 second clip at speed -1 starts at 2.
void ClipAnimation::Start(ClipState& s) {
  if (!s.enabled) {
    s.time = s.speed < 0.0f ? s.length() : 0.0f;
    s.justStarted = true;
  }
  s.enabled = true;
  s.weight = 1.0f;
  // Clearing the fade matters when a state is restarted during a fade-out; otherwise it would go
  // on to reach zero and stop.
  s.fadeSpeed = 0.0f;
  s.stopAtZero = false;
  BindingOf(s);
}

bool ClipAnimation::Play(PlayMode mode) {
  if (m_defaultClip == nullptr) return false;
  return Play(m_defaultClip->name(), mode);
}

// Leaves m_queue alone, so clips queued earlier still follow this one.
bool ClipAnimation::Play(std::string_view name, PlayMode mode) {
  (void)mode;   // one layer: both modes stop every other state
  ClipState* target = FindState(name);
  if (target == nullptr) {
    Log::Warning("ClipAnimation on '" + Object().Name() + "': no clip \"" + std::string(name) + "\"", &Object());
    return false;
  }
  for (ClipState& s : m_states)
    if (&s != target) {
      s.enabled = false;
      s.time = 0.0f;
    }
  Start(*target);
  return true;
}

void ClipAnimation::Stop() {
  for (ClipState& s : m_states) {
    s.enabled = false;
    s.time = 0.0f;
  }
  m_queue.clear();
}

// Unlike Stop(), this keeps the queue: if nothing else is playing, the next Advance starts the
// first queued clip.
void ClipAnimation::Stop(std::string_view name) {
  if (ClipState* s = FindState(name)) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

void ClipAnimation::Rewind(std::string_view name) {
  if (ClipState* s = FindState(name)) s->time = s->speed < 0.0f ? s->length() : 0.0f;
}

void ClipAnimation::Rewind() {
  for (ClipState& s : m_states) s.time = s.speed < 0.0f ? s.length() : 0.0f;
}

bool ClipAnimation::isPlaying() const {
  return std::any_of(m_states.begin(), m_states.end(), [](const ClipState& s) { return s.enabled; });
}

bool ClipAnimation::IsPlaying(std::string_view name) const {
  const ClipState* s = FindState(name);
  return s != nullptr && s->enabled;
}

void ClipAnimation::PlayQueued(std::string_view name) {
  if (!isPlaying()) {
    Play(name);
    return;
  }
  // A negative fade marks a plain Play for Advance; CrossFadeQueued clamps its length to 0 or more
  // so the two cannot be confused.
  m_queue.push_back({std::string(name), -1.0f});
}

void ClipAnimation::CrossFade(std::string_view name, float fadeLength) {
  ClipState* target = FindState(name);
  if (target == nullptr) {
    Log::Warning("ClipAnimation on '" + Object().Name() + "': no clip \"" + std::string(name) + "\"", &Object());
    return;
  }
  // Written as a negated test so that NaN also takes the plain Play path.
  if (!(fadeLength > 0.0f)) {
    Play(name);
    return;
  }
  const bool wasPlaying = target->enabled;
  // Read before Start, which sets the weight to 1. A target that is already playing, perhaps
  // halfway through fading out, rises from its current weight without a jump.
  const float startWeight = wasPlaying ? target->weight : 0.0f;
  Start(*target);
  target->weight = startWeight;
  target->fadeTarget = 1.0f;
  target->fadeSpeed = 1.0f / fadeLength;
  for (ClipState& s : m_states) {
    if (&s == target || !s.enabled) continue;
    s.fadeTarget = 0.0f;
    // The rate assumes a full fade, so a state at weight 0.5 with a 0.3 second fade is gone after
    // 0.15 seconds.
    s.fadeSpeed = 1.0f / fadeLength;
    s.stopAtZero = true;
  }
}

void ClipAnimation::CrossFadeQueued(std::string_view name, float fadeLength) {
  if (!isPlaying()) {
    CrossFade(name, fadeLength);
    return;
  }
  m_queue.push_back({std::string(name), std::max(0.0f, fadeLength)});
}

float ClipAnimation::SampleTime(const ClipState& s) const {
  const float len = s.length();
  if (len <= 0.0f) return 0.0f;
  switch (WrapOf(s)) {
    case ClipWrapMode::Loop: {
      // fmod keeps the sign of the time, so reverse play needs the shift: with length 2, time -0.5
      // samples at 1.5.
      const float t = std::fmod(s.time, len);
      return t < 0.0f ? t + len : t;
    }
    case ClipWrapMode::PingPong: {
      // One round trip lasts two lengths, the second half mirrored: with length 2, time 3.5
      // samples at 0.5.
      float t = std::fmod(std::fabs(s.time), 2.0f * len);
      return t > len ? 2.0f * len - t : t;
    }
    default:
      return std::clamp(s.time, 0.0f, len);
  }
}

// Fires the events between two unwrapped times. The start of a step is left out because the
// previous step included it as its end; the first step after a start has no predecessor, so it
// includes it.
void ClipAnimation::FireEvents(ClipState& s, float from, float to) {
  if (s.clip->events().empty()) return;
  const TypeRegistry* registry = TypeRegistry::Current();
  const NamedOperations* ops = registry != nullptr ? registry->FindExtension<NamedOperations>() : nullptr;
  if (ops == nullptr) return;
  const float len = s.length();
  // Crossings in play order; a looping state may wrap several times in one long step.
  auto fireRange = [&](float a, float b, bool includeStart) {   // a..b within one pass of the clip
    const bool forward = b >= a;
    for (const ClipEvent& e : s.clip->events()) {
      const bool hit = forward ? ((includeStart ? e.time >= a : e.time > a) && e.time <= b)
                               : ((includeStart ? e.time <= a : e.time < a) && e.time >= b);
      if (!hit) continue;
      // The count is read again on each turn, since an invoked operation may add or remove
      // components.
      for (std::size_t k = 0; k < Object().ComponentCount(); ++k) {
        Component& c = Object().ComponentAt(k);
        if (std::type_index(typeid(c)) == e.type) ops->Invoke(c, e.type, e.operation, e.argument);
      }
    }
  };
  const ClipWrapMode wrap = WrapOf(s);
  const bool first = s.justStarted;
  s.justStarted = false;
  if (len <= 0.0f || (wrap != ClipWrapMode::Loop && wrap != ClipWrapMode::PingPong)) {
    // Once a clamped state is past its end, both times clamp to the length and the range is empty,
    // so events do not repeat.
    fireRange(std::clamp(from, 0.0f, len), std::clamp(to, 0.0f, len), first);
    return;
  }
  // Loop and PingPong: walk the passes of the clip the step covers. Each pass runs forward, except every
  // second pass of PingPong.
  const bool forwardStep = to >= from;
  const float lo = std::min(from, to), hi = std::max(from, to);
  // floor, not truncation, puts negative times in the right pass: with length 2, time -0.5 lies in
  // pass -1. A Loop step from 1.9 to 2.1 covers passes 0 and 1, firing after 1.9 up to 2, then
  // from 0 to 0.1.
  const int firstPass = int(std::floor(lo / len)), lastPass = int(std::floor(hi / len));
  // At most 64 passes are walked, which bounds the work of a huge step; events in later passes are
  // dropped.
  for (int n = 0; n <= lastPass - firstPass && n < 64; ++n) {
    const int k = forwardStep ? firstPass + n : lastPass - n;
    const float passStart = float(k) * len;
    const float a = std::clamp(forwardStep ? from : to, passStart, passStart + len);
    const float b = std::clamp(forwardStep ? to : from, passStart, passStart + len);
    float sa = a - passStart, sb = b - passStart;   // along the pass, increasing
    if (wrap == ClipWrapMode::PingPong && (k % 2) != 0) {
      sa = len - sa;
      sb = len - sb;
    }
    const bool include = n == 0 ? first : true;   // a new pass starts exactly on its first event
    if (forwardStep) fireRange(sa, sb, include);
    else fireRange(sb, sa, include);
  }
}

void ClipAnimation::Update() { Advance(Time::deltaTime()); }

void ClipAnimation::Advance(float dt) {
  bool anyEnded = false;
  for (ClipState& s : m_states) {
    if (!s.enabled || s.clip == nullptr) continue;
    if (s.fadeSpeed > 0.0f) {
      const float step = s.fadeSpeed * dt;
      s.weight = s.weight < s.fadeTarget ? std::min(s.fadeTarget, s.weight + step) : std::max(s.fadeTarget, s.weight - step);
      // Exact comparison works here because min and max return the target itself once the step
      // reaches it.
      if (s.weight == s.fadeTarget) s.fadeSpeed = 0.0f;
      if (s.stopAtZero && s.weight <= 0.0f) {
        s.enabled = false;
        s.time = 0.0f;
        s.stopAtZero = false;
        continue;
      }
    }
    const float from = s.time;
    s.time += dt * s.speed;
    FireEvents(s, from, s.time);
    const float len = s.length();
    // Once is the mode that ends by itself; under the others the time runs on until something
    // stops the state.
    if (WrapOf(s) == ClipWrapMode::Once) {
      const bool done = s.speed >= 0.0f ? s.time >= len : s.time <= 0.0f;
      if (done) {
        // The end pose (the start for reverse play) is applied before the state stops.
        s.time = s.speed >= 0.0f ? len : 0.0f;
        // ApplyPose below skips disabled states, so the final pose is written here at full weight.
        // States still playing are applied afterwards and overwrite any property they share.
        m_mixer.Begin();
        m_mixer.Add(BindingOf(s), SampleTime(s), 1.0f);
        m_mixer.Apply();
        s.enabled = false;
        s.time = 0.0f;
        anyEnded = true;
      }
    }
  }
  ApplyPose();
  if (!m_queue.empty() && (anyEnded || !isPlaying()) && !isPlaying()) {
    // Copied before the erase destroys the entry. One entry starts per Advance, and its first pose
    // comes with the next one.
    const Queued next = m_queue.front();
    m_queue.erase(m_queue.begin());
    if (next.fade < 0.0f) Play(next.name);
    else CrossFade(next.name, next.fade);
  }
}

void ClipAnimation::ApplyPose() {
  float total = 0.0f;
  for (const ClipState& s : m_states)
    if (s.enabled && s.clip != nullptr) total += std::max(0.0f, s.weight);
  // With no weight at all the fields keep their last values.
  if (!(total > 0.0f)) return;
  m_mixer.Begin();
  for (ClipState& s : m_states)
    if (s.enabled && s.clip != nullptr) m_mixer.Add(BindingOf(s), SampleTime(s), std::max(0.0f, s.weight) / total);
  m_mixer.Apply();
}

void ClipAnimation::Sample() { ApplyPose(); }

}  // namespace engine
