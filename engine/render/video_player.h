#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources/asset.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/render/render_world.h"
#include "engine/render/texture.h"

namespace engine {

class Camera;
class FieldSink;

/// A video clip's descriptor, data/resources/Video/NAME.json: {"frameCount", "frameRate", "width",
/// "height", "frames": [PNG paths, optional], "image": a still PNG, optional}. No video decoder is built:
/// a clip shows its still frames, its one image, or a placeholder card.
class VideoClip final : public Asset {
public:
  const AssetType& Type() const override { return Kind(); }
  static const AssetType& Kind();
  static std::shared_ptr<VideoClip> Parse(std::string_view text, const std::string& source);

  int frameCount = 1;
  float frameRate = 30.0f;
  int width = 0;
  int height = 0;
  std::vector<std::string> frames;   // data paths
  std::string image;                 // data path; empty when none
  std::string name;
};

/// Plays a video clip over its target camera's view on unscaled time: frame i of the clip's frames (or
/// its one image), else a placeholder with the clip's name and "frame i / n". Raises loopPointReached
/// once each time the end is reached; seeking to the last frame ends the clip at the next advance.
class VideoPlayer final : public Component, public OverlayDrawer {
public:
  void Fields(FieldSink& f);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  const std::shared_ptr<VideoClip>& clip() const { return m_clip; }
  void SetClip(std::shared_ptr<VideoClip> clip);
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
  bool isLooping() const { return m_isLooping; }
  void SetLooping(bool looping) { m_isLooping = looping; }
  /// The camera drawn over; the main camera when unset.
  Camera* targetCamera() const;
  void SetTargetCamera(Camera* camera);

  /// Does nothing without a clip (the missing descriptor was logged when it was read).
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return m_playing; }
  bool isPaused() const { return m_paused; }
  int frame() const { return m_frame; }
  /// Seeks.
  void SetFrame(int frame);
  int frameCount() const { return m_clip ? m_clip->frameCount : 0; }
  float frameRate() const { return m_clip ? m_clip->frameRate : 0.0f; }
  double time() const { return m_time; }

  /// Called once each time the end is reached.
  void AddLoopPointReached(std::function<void(VideoPlayer&)> handler) { m_loopPointReached.push_back(std::move(handler)); }

  /// Advances the frame clock by `seconds` (Update does this with the unscaled frame delta).
  void Advance(double seconds);

  void DrawOverlay(DrawList& list, const Camera& camera, int cameraIndex) override;

private:
  TextureRef FrameTexture(int frame);
  void ReachEnd();

  AssetRef<VideoClip> m_clipAsset;
  std::shared_ptr<VideoClip> m_clip;
  bool m_playOnAwake = true;
  bool m_isLooping = false;
  Ref<Camera> m_target;
  bool m_playing = false;
  bool m_paused = false;
  bool m_seekedToEnd = false;
  int m_frame = 0;
  double m_time = 0.0;
  std::vector<std::function<void(VideoPlayer&)>> m_loopPointReached;
  std::vector<TextureRef> m_frames;
  TextureRef m_image;
  bool m_warnedNoArt = false;
  std::string m_label;
};

}  // namespace engine
