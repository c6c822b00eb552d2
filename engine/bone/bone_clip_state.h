#pragma once

#include <string>

namespace engine::bone {

struct ClipData;

/// The play state of one clip on one rig: where its play head is, how fast it runs and how much it
/// weighs in the blend. States keep the file's clip order. Times are in seconds of the clip.
class BoneClipState {
public:
  BoneClipState(const ClipData& clip, int index);

  const std::string& name() const;
  float length() const;
  bool loop() const;
  int index() const { return m_index; }
  const ClipData& clip() const { return *m_clip; }

  /// 0 freezes the state where it is.
  float speed() const { return m_speed; }
  void SetSpeed(float speed) { m_speed = speed; }
  float weight() const { return m_weight; }
  void SetWeight(float weight) { m_weight = weight; }
  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }

  float time() const { return m_time; }
  /// A write moves the play head without firing the triggers it jumps over.
  void SetTime(float time);
  /// time / length (0 for a clip of length 0). Writes are not clamped: 1.5 on a loop is half-way
  /// through the second cycle, time = 1.5 x length.
  float normalizedTime() const;
  void SetNormalizedTime(float normalized) { SetTime(normalized * length()); }

  /// Enabled, and looping or not yet at its end.
  bool isPlaying() const;
  /// The frame under the play head and the clip's frame count, from its frame rate.
  int currentFrame() const;
  int totalFrames() const;

private:
  friend class BoneAnimator;

  const ClipData* m_clip;
  int m_index;
  float m_speed = 1.0f;
  float m_weight = 0.0f;
  float m_time = 0.0f;
  bool m_enabled = false;
  bool m_fresh = false;        // started from 0 and not advanced yet: triggers at time 0 fire
  // Cross-fade toward m_fadeTarget over m_fadeDuration seconds; m_fadeDuration <= 0 means none.
  float m_fadeFrom = 0.0f;
  float m_fadeTarget = 0.0f;
  float m_fadeDuration = 0.0f;
  float m_fadeElapsed = 0.0f;
  bool m_disableAfterFade = false;
};

}  // namespace engine::bone
