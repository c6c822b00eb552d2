#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_options.h"

namespace engine {

class Camera;
class Engine;
class Renderer;

/// Something drawn after every renderer of a camera (UI panels, debug lines); called per camera.
class OverlayDrawer {
public:
  virtual ~OverlayDrawer() = default;
  /// Draws for camera `cameraIndex` of this frame's order; `camera` is that camera.
  virtual void DrawOverlay(DrawList& list, const Camera& camera, int cameraIndex) = 0;
};

/// The drawing side of one Engine: the enabled cameras and renderers, the sorting layers, the frame's
/// draw list and the back-end that executes it. Made on first use (Engine::Service), which registers the
/// render stage with the frame loop: once per frame after LateUpdate it builds the list and hands it to
/// the back-end. Headless (the default back-end) keeps the list for tests and screenshots.
class RenderWorld {
public:
  RenderWorld();
  ~RenderWorld();
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  /// The current Engine's render world (made on first use).
  static RenderWorld& Current();
  /// Null when no Engine is alive or it has none yet.
  static RenderWorld* CurrentOrNull();

  /// Builds this frame's list: the whole screen cleared to black, then every camera in depth order.
  void BuildFrame();
  /// BuildFrame, then the back-end draws it and takes any screenshot due. The render stage calls this.
  void RenderFrame();
  const DrawList& List() const { return m_list; }
  /// Counts built frames, from 1 (0: none yet).
  std::uint64_t FrameNumber() const { return m_frameNumber; }
  /// Cameras in this frame's drawing order (valid until the next frame).
  const std::vector<Camera*>& FrameCameras() const { return m_frameCameras; }

  /// The back-end (headless until the runner installs another). Owned.
  RenderBackend& Backend() { return *m_backend; }
  void SetBackend(std::unique_ptr<RenderBackend> backend);

  // --- sorting layers (data/settings/render.json "sortingLayers", bottom first) ---
  /// The layer's index, or -1 when unknown.
  int SortingLayerIndex(std::string_view name) const;
  const std::vector<std::string>& SortingLayers() const { return m_sortingLayers; }
  void SetSortingLayers(std::vector<std::string> names);   // "Default" is added when missing
  /// Reads the sorting layers from a render settings file (logs errors naming the file and key).
  void LoadSettings(const std::string& path);

  // --- registration (Renderer and Camera call these) ---
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  const std::vector<Camera*>& Cameras() const { return m_cameras; }   // enabled, creation order
  const std::vector<Renderer*>& Renderers() const { return m_renderers; }

  /// Screenshots (and debug lines) as the command line asked.
  void SetOptions(const RenderOptions& options);
  const RenderOptions& Options() const { return m_options; }

  void AddOverlay(OverlayDrawer* overlay);
  void RemoveOverlay(OverlayDrawer* overlay);

private:
  /// A renderer's place in its camera's drawing order packed into two words that compare as unsigned
  /// numbers: sorting layer then order in `major`, farther first then older first in `minor`. Sorting
  /// these is several times cheaper than a four-way comparison of the fields.
  struct SortEntry {
    std::uint64_t major;
    std::uint64_t minor;
    Renderer* renderer;
  };
  void DrawCamera(Camera& camera, int index);

  DrawList m_list;
  std::unique_ptr<RenderBackend> m_backend;
  std::vector<std::string> m_sortingLayers{"Default"};
  std::vector<Camera*> m_cameras;
  std::vector<Renderer*> m_renderers;
  std::vector<Camera*> m_frameCameras;
  std::vector<SortEntry> m_sort;
  std::vector<DrawVertex> m_scratch;
  std::vector<OverlayDrawer*> m_overlays;
  RenderOptions m_options;
  std::uint64_t m_frameNumber = 0;
  bool m_screenshotDirFailed = false;
  Engine* m_engine = nullptr;
  int m_stage = -1;
};

}  // namespace engine
