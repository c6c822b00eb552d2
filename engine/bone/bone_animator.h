#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bone/bone_clip_state.h"
#include "engine/bone/skeleton_data.h"

namespace engine::bone {

/// A pose of the whole skeleton: local bone transforms and colours, slot colours and attachments,
/// and which colliders are switched on.
struct BonePose {
  struct Bone {
    Vec2 position{};
    float rotation = 0.0f;   // degrees
    Vec2 scale = Vec2::One();
    Color color = Color::White();
  };
  struct Slot {
    Color color = Color::White();
    int attachment = -1;     // index into SkeletonData::attachments; -1 shows nothing
  };
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<char> collidersEnabled;  // one per collider, 0 or 1

  /// The setup pose of the file.
  void SetToSetup(const SkeletonData& skeleton);
};

/// The clip runtime of one rig without any scene object: clip states, the FIFO queue, cross-fades,
/// user triggers and sampling. The rig component drives it once per frame and writes the pose out.
class BoneAnimator {
public:
  /// Called for each user trigger the play head passes, in the order they are passed.
  using TriggerSink = std::function<void(const BoneClipState& state, const TriggerData& trigger)>;
  /// How many loop wraps one frame may fire triggers for; a longer jump just lands in place.
  static constexpr int MAX_WRAPS_PER_FRAME = 10;

  explicit BoneAnimator(std::shared_ptr<const SkeletonData> skeleton);

  const SkeletonData& skeleton() const { return *m_skeleton; }

  // --- playing ---
  /// Plays the default clip.
  bool Play();
  /// Enables that state at weight 1 and disables the others; a stopped state starts at time 0, a
  /// playing one goes on where it is. Clears the queue. False for an unknown name.
  bool Play(std::string_view name);
  /// Starts when the current once clip ends, or at the end of the current cycle of a looping clip;
  /// at once when nothing plays.
  bool PlayQueued(std::string_view name);
  bool CrossFade(std::string_view name, float fadeTime);
  bool CrossFadeQueued(std::string_view name, float fadeTime);
  /// Back to time 0, without firing triggers.
  bool Rewind(std::string_view name);
  /// Every state disabled at time 0; the queue cleared.
  void Stop();
  bool Stop(std::string_view name);

  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  bool HasClip(std::string_view name) const { return m_skeleton->FindClip(name) >= 0; }
  std::vector<std::string> clipNames() const;

  const std::string& defaultClip() const { return m_defaultClip; }
  void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }

  // --- states ---
  std::vector<BoneClipState>& states() { return m_states; }
  const std::vector<BoneClipState>& states() const { return m_states; }
  BoneClipState* GetState(std::string_view name);
  const BoneClipState* GetState(std::string_view name) const;
  std::size_t queuedCount() const { return m_queue.size(); }

  // --- frame ---
  /// Advances fades and enabled states by delta x speed, fires triggers, ends once clips and starts
  /// queued ones. Returns whether anything is to be sampled this frame.
  bool Advance(float delta, const TriggerSink& sink);
  /// Blends the states that took part in the last Advance into `pose` (from the setup pose). Returns
  /// false, leaving `pose` alone, when none did: bones then hold their last pose.
  bool Sample(BonePose& pose) const;

private:
  struct Queued {
    std::string name;
    float fadeTime;   // < 0: a plain play
  };
  void Start(BoneClipState& state, float fadeTime, bool clearQueue);
  void StartNextQueued();
  void AdvanceState(BoneClipState& state, float delta, const TriggerSink& sink, bool& cycleEnded);
  BoneClipState* Current();

  std::shared_ptr<const SkeletonData> m_skeleton;
  std::vector<BoneClipState> m_states;
  std::deque<Queued> m_queue;
  std::vector<char> m_sampled;     // per state: takes part in this frame's pose
  std::string m_defaultClip;
  int m_current = -1;              // the state last started; the queue waits on it
};

}  // namespace engine::bone
