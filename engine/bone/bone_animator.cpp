/*
 * Runs the clips of one skeleton and blends them into a pose. The Play and CrossFade calls go
 * through Start, which sets up enabled flags, weights and fades, and makes the target the current
 * state. Advance then moves fades first, play heads second, and last lets the queue start its next
 * entry if the current state has ended. Sample reads the resulting weights and times and leaves
 * the states as they are, so it belongs after Advance in a frame. The two share m_sampled, which
 * keeps a clip that ended during the frame in that frame's pose.
 */
#include "engine/bone/bone_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math/scalar.h"

namespace engine::bone {
namespace {

// Binary search, so keys must be sorted by ascending time. A key exactly at `time` counts as
// before the result, and of several keys at one time the last is the one just before it.
template <class Key>
auto KeyAfter(const std::vector<Key>& keys, float time) {
  return std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
}

// Linear between the keys around `time`; the first or last value outside them.
template <class Key, class T, class Mix>
T SampleLinear(const std::vector<Key>& keys, float time, T fallback, Mix mix) {
  if (keys.empty()) return fallback;
  const auto after = KeyAfter(keys, time);
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const Key& a = *(after - 1);
  const Key& b = *after;
  const float span = b.time - a.time;
  // Here a.time <= time < b.time. Keys at 1 and 3 sampled at 1.5 give t = 0.25.
  const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return mix(a.value, b.value, t);
}

// The last key at or before `time` (steps); the first one before any.
template <class Key>
const Key* SampleStep(const std::vector<Key>& keys, float time) {
  if (keys.empty()) return nullptr;
  const auto after = KeyAfter(keys, time);
  return after == keys.begin() ? &keys.front() : &*(after - 1);
}

Vec2 MixVec2(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, t); }
// Moves from a by a share of the angle difference instead of mixing the raw degrees.
float MixAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * t; }
Color MixColor(Color a, Color b, float t) { return LerpUnclamped(a, b, t); }

// The time within the clip at which a state is sampled.
float LocalTime(const BoneClipState& state) {
  // A loop's stored time keeps growing over the cycles, so it is folded here: 2.5 on a clip of
  // length 2 samples at 0.5. A once clip stays on its end.
  const float length = state.length();
  if (length <= 0.0f) return 0.0f;
  if (state.loop()) return Repeat(state.time(), length);
  return std::clamp(state.time(), 0.0f, length);
}

}  // namespace

// Pose entries share their indices with the skeleton's bones, slots and colliders. Each entry is
// overwritten, so a pose can be reused between frames or rigs.
void BonePose::SetToSetup(const SkeletonData& skeleton) {
  bones.resize(skeleton.bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const BoneData& b = skeleton.bones[i];
    bones[i] = {b.position, b.rotation, b.scale, b.color};
  }
  slots.resize(skeleton.slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    slots[i] = {skeleton.slots[i].color, skeleton.slots[i].attachmentIndex};
  }
  collidersEnabled.assign(skeleton.colliders.size(), 1);
}

// The states point at clips inside the skeleton, which the shared pointer keeps alive. Each
// state's index is its place in m_states, and m_sampled uses the same index. The skeleton must not
// be null, and with clips present its defaultClip must be a valid index.
BoneAnimator::BoneAnimator(std::shared_ptr<const SkeletonData> skeleton) : m_skeleton(std::move(skeleton)) {
  m_states.reserve(m_skeleton->clips.size());
  for (std::size_t i = 0; i < m_skeleton->clips.size(); ++i) m_states.emplace_back(m_skeleton->clips[i], int(i));
  m_sampled.assign(m_states.size(), 0);
  if (!m_skeleton->clips.empty()) m_defaultClip = m_skeleton->clips[std::size_t(m_skeleton->defaultClip)].name;
}

// Linear search in clip order: with duplicate names the first clip wins. The pointer leads into
// m_states.
BoneClipState* BoneAnimator::GetState(std::string_view name) {
  for (BoneClipState& s : m_states)
    if (s.name() == name) return &s;
  return nullptr;
}

// The cast only shares the search, which changes nothing.
const BoneClipState* BoneAnimator::GetState(std::string_view name) const {
  return const_cast<BoneAnimator*>(this)->GetState(name);
}

BoneClipState* BoneAnimator::Current() {
  return m_current >= 0 && m_current < int(m_states.size()) ? &m_states[std::size_t(m_current)] : nullptr;
}

// In clip order, leaving out clips without a name.
std::vector<std::string> BoneAnimator::clipNames() const {
  std::vector<std::string> names;
  for (const BoneClipState& s : m_states)
    if (!s.name().empty()) names.push_back(s.name());
  return names;
}

// The one place where a state is started. A target that is still playing keeps its time and, when
// fading, its weight; otherwise it begins at time 0. A fadeTime of 0 or less switches at once, a
// positive one ramps the target to 1 and the other enabled states to 0.
void BoneAnimator::Start(BoneClipState& target, float fadeTime, bool clearQueue) {
  if (clearQueue) m_queue.clear();
  // Must be read before m_enabled is set below, which would make a stopped state look as if it
  // were playing.
  const bool restart = !target.isPlaying();
  if (restart) {
    target.m_time = 0.0f;
    target.m_fresh = true;
  }
  if (fadeTime <= 0.0f) {
    for (BoneClipState& s : m_states) {
      if (&s == &target) continue;
      s.m_enabled = false;
      s.m_weight = 0.0f;
      s.m_fadeDuration = 0.0f;
      s.m_disableAfterFade = false;
    }
    target.m_enabled = true;
    target.m_weight = 1.0f;
    target.m_fadeDuration = 0.0f;
    target.m_disableAfterFade = false;
  } else {
    if (restart) target.m_weight = 0.0f;
    target.m_enabled = true;
    // Fading from the present weight avoids a jump when a fade is turned round: a state at 0.4 on
    // its way out climbs from 0.4 to 1.
    target.m_fadeFrom = target.m_weight;
    target.m_fadeTarget = 1.0f;
    target.m_fadeDuration = fadeTime;
    target.m_fadeElapsed = 0.0f;
    target.m_disableAfterFade = false;
    for (BoneClipState& s : m_states) {
      if (&s == &target || !s.m_enabled) continue;
      s.m_fadeFrom = s.m_weight;
      s.m_fadeTarget = 0.0f;
      s.m_fadeDuration = fadeTime;
      s.m_fadeElapsed = 0.0f;
      // Stays enabled while it fades, so it keeps moving and blending; Advance disables it when
      // the weight reaches 0.
      s.m_disableAfterFade = true;
    }
  }
  m_current = target.m_index;
}

bool BoneAnimator::Play() { return !m_defaultClip.empty() && Play(m_defaultClip); }

bool BoneAnimator::Play(std::string_view name) {
  BoneClipState* state = GetState(name);
  if (state == nullptr) return false;
  Start(*state, 0.0f, true);
  return true;
}

// Keeps the queue, which from now on waits for this clip because Start makes it the current one.
bool BoneAnimator::CrossFade(std::string_view name, float fadeTime) {
  BoneClipState* state = GetState(name);
  if (state == nullptr) return false;
  Start(*state, fadeTime, false);
  return true;
}

// The negative fade time takes the immediate branch of Start.
bool BoneAnimator::PlayQueued(std::string_view name) { return CrossFadeQueued(name, -1.0f); }

// Unknown names are refused here, so they do not reach the queue.
bool BoneAnimator::CrossFadeQueued(std::string_view name, float fadeTime) {
  if (GetState(name) == nullptr) return false;
  m_queue.push_back({std::string(name), fadeTime});
  const BoneClipState* current = Current();
  // With nothing to wait for, the front of the queue starts now; that is this entry if the queue
  // was empty before.
  if (current == nullptr || !current->isPlaying()) StartNextQueued();
  return true;
}

// Starts at most one entry and drops those whose name finds no state. The entry is taken off
// before Start runs, and the rest stay queued.
void BoneAnimator::StartNextQueued() {
  while (!m_queue.empty()) {
    const Queued next = std::move(m_queue.front());
    m_queue.pop_front();
    if (BoneClipState* state = GetState(next.name)) {
      Start(*state, next.fadeTime, false);
      return;
    }
  }
}

// Moves only the play head; the enabled flag, weight and fade stay as they are.
bool BoneAnimator::Rewind(std::string_view name) {
  BoneClipState* state = GetState(name);
  if (state == nullptr) return false;
  state->m_time = 0.0f;
  state->m_fresh = true;  // starting over from 0 passes the triggers at 0 again
  return true;
}

// Weights are left alone, since Start sets them anew when it restarts a state.
void BoneAnimator::Stop() {
  for (BoneClipState& s : m_states) {
    s.m_enabled = false;
    s.m_time = 0.0f;
    s.m_fresh = false;
    s.m_fadeDuration = 0.0f;
    s.m_disableAfterFade = false;
  }
  m_queue.clear();
  m_current = -1;
}

// The queue and m_current remain, so if this was the current state the next Advance starts the
// next queued clip.
bool BoneAnimator::Stop(std::string_view name) {
  BoneClipState* state = GetState(name);
  if (state == nullptr) return false;
  state->m_enabled = false;
  state->m_time = 0.0f;
  state->m_fresh = false;
  state->m_fadeDuration = 0.0f;
  state->m_disableAfterFade = false;
  return true;
}

bool BoneAnimator::IsPlaying() const {
  return std::any_of(m_states.begin(), m_states.end(), [](const BoneClipState& s) { return s.isPlaying(); });
}

bool BoneAnimator::IsPlaying(std::string_view name) const {
  const BoneClipState* state = GetState(name);
  return state != nullptr && state->isPlaying();
}

// Moves one play head by delta times its speed and fires the triggers it passes. cycleEnded is set
// when a once clip reaches its end or a loop wraps, and is what releases the queue.
void BoneAnimator::AdvanceState(BoneClipState& state, float delta, const TriggerSink& sink, bool& cycleEnded) {
  const ClipData& clip = state.clip();
  const float length = clip.length;
  const float step = delta * state.m_speed;
  // A state with no weight still moves but fires nothing.
  const bool fire = sink && state.m_weight > 0.0f && !clip.triggers.empty();
  const bool fresh = state.m_fresh;
  // Used up by this one step, whether or not a trigger fires. Later steps leave out their starting
  // point, so a trigger there does not fire twice.
  state.m_fresh = false;
  // Fires the triggers in [from, to] (from excluded unless includeFrom, to excluded if excludeTo).
  const auto fireRange = [&](float from, float to, bool includeFrom, bool excludeTo) {
    if (!fire) return;
    for (const TriggerData& trigger : clip.triggers) {
      if (trigger.time < from || (trigger.time == from && !includeFrom)) continue;
      // Stopping early relies on triggers sorted by ascending time.
      if (trigger.time > to || (trigger.time == to && excludeTo)) break;
      sink(state, trigger);
    }
  };
  if (!std::isfinite(step) || step < 0.0f) {  // running backwards passes no triggers
    // Running backwards stops at 0, even on a loop. A step that is not finite leaves the time
    // untouched.
    if (std::isfinite(step)) state.m_time = std::max(0.0f, state.m_time + step);
    return;
  }
  const float t0 = state.m_time;
  if (!clip.loop || length <= 0.0f) {
    // A time set beyond the end is pulled back to it, so the range does not run backwards.
    const float from = std::clamp(t0, 0.0f, std::max(length, 0.0f));
    float t1 = t0 + step;
    const bool ended = t1 >= length;
    if (ended) t1 = length;
    fireRange(from, t1, fresh, false);
    state.m_time = t1;
    if (ended && !clip.loop) {
      cycleEnded = true;
      state.m_enabled = false;  // holds its last pose: it is still sampled this frame
      state.m_fadeDuration = 0.0f;
    }
    return;
  }
  // With length 2, going from 1.5 to 2.5 gives cycles 0 and 1, local times 1.5 and 0.5 and one
  // wrap: triggers after 1.5 and before 2 fire, then those from 0 to 0.5.
  const float t1 = t0 + step;
  const double cycle0 = std::floor(double(t0) / length);
  const double cycle1 = std::floor(double(t1) / length);
  const float local0 = float(double(t0) - cycle0 * length);
  const float local1 = float(double(t1) - cycle1 * length);
  const double wraps = cycle1 - cycle0;
  if (wraps <= 0.0) {
    fireRange(local0, local1, fresh, false);
  } else {
    // The rest of this cycle (its end is the next cycle's 0), the whole cycles between, then the start
    // of the last one, each wrap firing the triggers at 0 again.
    fireRange(local0, length, fresh, true);
    // The cap is applied before the cast, so a huge wrap count cannot overflow int. At 10 wraps
    // nine whole cycles fire and then the partial last one; at 12 the same nine fire and the last
    // is skipped.
    const int fired = int(std::min(wraps, double(MAX_WRAPS_PER_FRAME)));
    for (int i = 1; i < fired; ++i) fireRange(0.0f, length, true, true);
    if (wraps <= MAX_WRAPS_PER_FRAME) fireRange(0.0f, local1, true, false);
    cycleEnded = true;
  }
  // Stored without folding, so normalizedTime goes on counting cycles.
  state.m_time = t1;
}

bool BoneAnimator::Advance(float delta, const TriggerSink& sink) {
  // A bad or negative delta counts as a frame in which no time passes.
  if (!std::isfinite(delta) || delta < 0.0f) delta = 0.0f;
  std::fill(m_sampled.begin(), m_sampled.end(), 0);
  for (BoneClipState& s : m_states) {
    if (s.m_fadeDuration <= 0.0f) continue;
    s.m_fadeElapsed += delta;
    const float f = std::min(1.0f, s.m_fadeElapsed / s.m_fadeDuration);
    // From 0.4 to 1 over 0.5 seconds, the weight after 0.25 seconds is 0.7.
    s.m_weight = s.m_fadeFrom + (s.m_fadeTarget - s.m_fadeFrom) * f;
    if (f >= 1.0f) {
      s.m_fadeDuration = 0.0f;
      if (s.m_disableAfterFade) {
        s.m_enabled = false;
        s.m_disableAfterFade = false;
      }
    }
  }
  bool currentCycleEnded = false;
  for (BoneClipState& s : m_states) {
    if (!s.m_enabled) continue;
    // Marked before advancing, because a once clip that ends disables itself in the call and its
    // last pose would be lost.
    m_sampled[std::size_t(s.m_index)] = 1;
    bool cycleEnded = false;
    AdvanceState(s, delta, sink, cycleEnded);
    if (s.m_index == m_current) currentCycleEnded = cycleEnded;
  }
  if (!m_queue.empty()) {
    const BoneClipState* current = Current();
    // The other states may wrap or end without moving the queue. A queued clip started here stands
    // at time 0 until the next Advance.
    if (currentCycleEnded || current == nullptr || !current->isPlaying()) StartNextQueued();
  }
  return std::any_of(m_states.begin(), m_states.end(), [&](const BoneClipState& s) {
    // The enabled flag covers a state just started from the queue, the mark one that just ended.
    // Sample uses the same test.
    return (s.m_enabled || m_sampled[std::size_t(s.m_index)]) && s.m_weight > 0.0f;
  });
}

// Blends transforms and colours by weight, then takes attachments and collider switches from a
// single clip, since those cannot be mixed.
bool BoneAnimator::Sample(BonePose& pose) const {
  float total = 0.0f;
  const BoneClipState* strongest = nullptr;
  for (const BoneClipState& s : m_states) {
    if (!(s.m_enabled || m_sampled[std::size_t(s.m_index)]) || s.m_weight <= 0.0f) continue;
    total += s.m_weight;
    // On equal weights the earlier clip stays the strongest.
    if (strongest == nullptr || s.m_weight > strongest->m_weight) strongest = &s;
  }
  if (total <= 0.0f) return false;

  const SkeletonData& skeleton = *m_skeleton;
  pose.SetToSetup(skeleton);
  // Weighted sums start from zero; bones a clip does not key take the setup value for that clip.
  for (BonePose::Bone& b : pose.bones) b = {Vec2{}, 0.0f, Vec2{}, Color::Clear()};
  // Only the colour is cleared; the setup attachment stays for slots that the strongest clip does
  // not key.
  for (BonePose::Slot& s : pose.slots) s.color = Color::Clear();
  for (const BoneClipState& state : m_states) {
    if (!(state.m_enabled || m_sampled[std::size_t(state.m_index)]) || state.m_weight <= 0.0f) continue;
    // Shares add up to 1 whatever the raw weights: 1 and 0.5 become 2/3 and 1/3.
    const float w = state.m_weight / total;
    const float time = LocalTime(state);
    const ClipData& clip = state.clip();
    std::size_t track = 0;  // tracks are few; walk them beside the bones
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
      const BoneData& setup = skeleton.bones[i];
      const BoneTrack* keys = nullptr;
      for (track = 0; track < clip.bones.size(); ++track) {
        if (clip.bones[track].bone == int(i)) {
          keys = &clip.bones[track];
          break;
        }
      }
      Vec2 position = setup.position;
      float rotation = setup.rotation;
      Vec2 scale = setup.scale;
      Color color = setup.color;
      if (keys != nullptr) {
        position = SampleLinear(keys->position, time, position, MixVec2);
        rotation = SampleLinear(keys->rotation, time, rotation, MixAngle);
        scale = SampleLinear(keys->scale, time, scale, MixVec2);
        color = SampleLinear(keys->color, time, color, MixColor);
      }
      BonePose::Bone& out = pose.bones[i];
      out.position += position * w;
      // Sums offsets from the setup angle, which is added once after the loop. With setup 30 and
      // two equal clips offset by 10 and 20, the result is 30 + 15 = 45.
      out.rotation += DeltaAngle(setup.rotation, rotation) * w;
      out.scale += scale * w;
      out.color = out.color + color * w;
    }
    for (std::size_t i = 0; i < skeleton.slots.size(); ++i) {
      Color color = skeleton.slots[i].color;
      for (const SlotTrack& t : clip.slots)
        if (t.slot == int(i)) color = SampleLinear(t.color, time, color, MixColor);
      pose.slots[i].color = pose.slots[i].color + color * w;
    }
  }
  for (std::size_t i = 0; i < skeleton.bones.size(); ++i) pose.bones[i].rotation += skeleton.bones[i].rotation;

  // Steps come from the strongest clip that keys them.
  const float strongTime = LocalTime(*strongest);
  for (const SlotTrack& t : strongest->clip().slots) {
    // A track without keys yields null and leaves the setup attachment.
    if (const NameKey* key = SampleStep(t.attachment, strongTime)) pose.slots[std::size_t(t.slot)].attachment = key->index;
  }
  for (const ColliderTrack& t : strongest->clip().colliders) {
    if (const BoolKey* key = SampleStep(t.enabled, strongTime))
      pose.collidersEnabled[std::size_t(t.collider)] = key->value ? 1 : 0;
  }
  return true;
}

}  // namespace engine::bone
