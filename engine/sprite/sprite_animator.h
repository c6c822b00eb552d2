#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/signal.h"
#include "engine/sprite/sprite_clip_library.h"

namespace engine {

class FieldSink;
class SpriteRenderer;

/// Plays flip-book clips of a clip library on the sprite renderer (usually a FrameSprite) of its object.
/// Time is the scaled frame delta. A clip started in a frame shows its first frame for that whole frame,
/// then each frame for 1 / fps seconds; a once clip completes when its last frame has been shown for one
/// frame time: it stops on that frame and `completed` is raised. The animator runs before the game's
/// own Update, so completion handlers run before anything else of the frame, and a clip a handler plays
/// shows its first frame at once.
class SpriteAnimator final : public Component {
public:
  /// Runs ahead of the game's components (see RegisterSpriteTypes).
  static constexpr int EXECUTION_ORDER = -200;

  void Fields(FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;

  const AssetRef<SpriteClipLibrary>& library() const { return m_library; }
  void SetLibrary(AssetRef<SpriteClipLibrary> library);
  /// The clip Play() starts: this name when set, else the library's default.
  const std::string& defaultClip() const;
  void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }
  bool playAutomatically() const { return m_playAutomatically; }
  void SetPlayAutomatically(bool play) { m_playAutomatically = play; }

  /// Plays the default clip from its first frame.
  void Play();
  /// Plays `name` from its first frame, also when it is playing already. A name the library lacks logs
  /// one warning per name and leaves the current clip playing.
  void Play(std::string_view name);
  /// Plays `name` from `frame` (clamped to the clip's frames).
  void PlayFromFrame(std::string_view name, int frame);
  /// Stops on the frame shown.
  void Stop();
  /// While paused time does not advance; the clip still counts as playing.
  bool paused() const { return m_paused; }
  void SetPaused(bool paused) { m_paused = paused; }

  /// The name of the clip last played; empty before any.
  const std::string& currentClip() const;
  /// The frame index shown in the current clip.
  int currentFrame() const { return m_frame; }
  bool playing() const { return m_playing; }
  bool IsPlaying(std::string_view name) const;
  /// The library's clip of that name (frame count, fps, wrap), or null.
  const SpriteClip* GetClipByName(std::string_view name) const;

  /// Raised when a once clip completes, with that clip.
  Signal<const SpriteClip&> completed;

private:
  const SpriteClip* Clip() const;
  void Start(int clipIndex, int frame);
  void Show(int frame);
  bool WarnUnknown(std::string_view name);

  AssetRef<SpriteClipLibrary> m_library;
  std::string m_defaultClip;
  bool m_playAutomatically = true;

  int m_clip = -1;                  // index in the library's clips; -1 before any play
  int m_frame = 0;
  double m_time = 0.0;              // seconds into the clip
  std::int64_t m_startedFrame = -1; // engine frame of the last start: no advance during it
  bool m_playing = false;
  bool m_paused = false;
  bool m_started = false;           // something was played or stopped before Start
  Ref<SpriteRenderer> m_target;
  std::vector<std::string> m_warned;
};

}  // namespace engine
