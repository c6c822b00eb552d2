#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/render/animation_clip.h"
#include "engine/render/clip_binding.h"

namespace engine {

class FieldSink;

enum class PlayMode { StopSameLayer, StopAll };

/// One clip's playback inside a ClipAnimation: its play head, speed, weight and wrap mode.
struct ClipState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float time = 0.0f;             // seconds; grows past the length under ClampForever and PingPong
  float speed = 1.0f;            // negative plays backwards
  float weight = 1.0f;
  bool enabled = false;          // playing
  ClipWrapMode wrapMode = ClipWrapMode::Default;
  float length() const { return clip ? clip->length() : 0.0f; }
  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
  void SetNormalizedTime(float t) { time = t * length(); }

  // cross-fades
  float fadeTarget = 1.0f;
  float fadeSpeed = 0.0f;        // weight per second toward fadeTarget; 0: none
  bool stopAtZero = false;       // a fade-out stops the state when its weight reaches 0
  std::unique_ptr<ClipBinding> binding;
  bool justStarted = false;      // events exactly at the start time fire on the first step
};

/// The legacy clip animation: named clips played, queued and cross-faded, evaluated once per frame after
/// every game Update (a late execution order) on the scaled frame delta. Curves write reflected fields,
/// transforms and active flags; events call named operations when the play head crosses them.
class ClipAnimation final : public Component {
public:
  /// Runs after every game component's Update and before LateUpdate.
  static constexpr int EXECUTION_ORDER = 30000;

  void Fields(FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;

  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return FindState(name) != nullptr; }
  int clipCount() const { return int(m_states.size()); }

  /// The default clip.
  const std::shared_ptr<const AnimationClip>& clip() const { return m_defaultClip; }
  void SetClip(std::shared_ptr<const AnimationClip> clip);
  bool playAutomatically() const { return m_playAutomatically; }
  void SetPlayAutomatically(bool play) { m_playAutomatically = play; }
  ClipWrapMode wrapMode() const { return m_wrapMode; }
  void SetWrapMode(ClipWrapMode mode) { m_wrapMode = mode; }

  /// Plays the default clip. False when there is none.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  /// A stopped state starts at time 0 (its end for negative speed); a playing one is not rewound.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  void Rewind();
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  /// Plays `name` once everything playing now has finished.
  void PlayQueued(std::string_view name);
  /// Fades `name` in and every other state out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  void CrossFadeQueued(std::string_view name, float fadeLength = 0.3f);
  /// Applies the current pose now; fires no events.
  void Sample();

  /// The state of a clip by name, or null; states in the order clips were added.
  ClipState* operator[](std::string_view name) { return FindState(name); }
  ClipState* FindState(std::string_view name);
  const ClipState* FindState(std::string_view name) const;
  std::vector<ClipState>& States() { return m_states; }

  /// Advances every state by `dt` seconds, fires events and applies the pose (Update does this with the
  /// frame's scaled delta).
  void Advance(float dt);

private:
  ClipWrapMode WrapOf(const ClipState& s) const;
  void Start(ClipState& s);
  void FireEvents(ClipState& s, float from, float to);
  float SampleTime(const ClipState& s) const;
  void ApplyPose();
  ClipBinding& BindingOf(ClipState& s);

  std::vector<AssetRef<AnimationClip>> m_clipAssets;   // authored: the clips
  AssetRef<AnimationClip> m_defaultAsset;              // authored: the default clip
  std::shared_ptr<const AnimationClip> m_defaultClip;
  bool m_playAutomatically = true;
  ClipWrapMode m_wrapMode = ClipWrapMode::Default;
  std::vector<ClipState> m_states;
  struct Queued {
    std::string name;
    float fade;   // < 0: play; else cross-fade
  };
  std::vector<Queued> m_queue;
  PoseMixer m_mixer;
};

}  // namespace engine
