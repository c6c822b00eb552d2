/*
 * Answers questions about one clip's play head from its stored time and the clip's length, loop
 * flag and frame rate.
 */
#include "engine/bone/bone_clip_state.h"

#include <algorithm>
#include <cmath>

#include "engine/bone/skeleton_data.h"

namespace engine::bone {

// Keeps a pointer, so the clip must outlive the state.
BoneClipState::BoneClipState(const ClipData& clip, int index) : m_clip(&clip), m_index(index) {}

const std::string& BoneClipState::name() const { return m_clip->name; }
float BoneClipState::length() const { return m_clip->length; }
bool BoneClipState::loop() const { return m_clip->loop; }

void BoneClipState::SetTime(float time) {
  m_time = std::isfinite(time) ? time : 0.0f;
  m_fresh = false;
}

float BoneClipState::normalizedTime() const { return length() > 0.0f ? m_time / length() : 0.0f; }

// A once clip exactly at its length no longer plays.
bool BoneClipState::isPlaying() const { return m_enabled && (loop() || m_time < length()); }

int BoneClipState::currentFrame() const {
  float t = m_time;
  if (loop() && length() > 0.0f) t = std::fmod(t, length());
  if (t < 0.0f) t = 0.0f;
  // The small addition absorbs rounding: 20.99995 counts as frame 21.
  return int(std::floor(t * m_clip->frameRate + 1e-4f));
}

int BoneClipState::totalFrames() const { return std::max(1, int(std::lround(length() * m_clip->frameRate))); }

}  // namespace engine::bone
