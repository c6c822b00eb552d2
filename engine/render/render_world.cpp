/*
 * Keeps an Engine's renderers, cameras and overlays and draws them in its render stage.
 * RenderFrame has BuildFrame fill the draw list, camera by camera in depth order, then presents
 * the list through the back-end, with a path when a screenshot is due. For each camera, DrawCamera
 * culls the registered renderers, sorts the rest by a two-part key and lets them draw in that
 * order, overlays last. Registrations are raw pointers, so whatever is added must be removed
 * before it is destroyed.
 */
#include "engine/render/render_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/app/application.h"
#include "engine/core/app/screen.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

/// An int as an unsigned number of the same order.
std::uint32_t Ascending(int v) { return std::uint32_t(v) ^ 0x80000000u; }

/// A depth as an unsigned number that grows as the depth shrinks (farther first). -0 sorts as 0, so
/// equal depths fall through to the creation order as they compare equal; a depth that is not a
/// number (an object at a NaN position) sorts as the farthest instead of upsetting the sort.
std::uint32_t Descending(float depth) {
  if (std::isnan(depth)) return 0;
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(depth == 0.0f ? 0.0f : depth);
  // Inverting the bits of a negative float, and setting the top bit of the others, makes unsigned
  // order match float order. Depth 1 gives 0xBF800000 and 2 gives 0xC0000000; inverted they are
  // 0x407FFFFF and 0x3FFFFFFF, so 2 comes first.
  const std::uint32_t ascending = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  return ~ascending;
}

}  // namespace

// Drawing works without a window from the start: a headless back-end is in place, and SetBackend
// ignores null, so m_backend is used unchecked elsewhere. A missing settings file is no error.
RenderWorld::RenderWorld() : m_backend(std::make_unique<HeadlessBackend>()) {
  m_engine = &Engine::Current();
  m_stage = m_engine->AddStage(Stage::Render, "render", [this] { RenderFrame(); });
  const std::filesystem::path settings = std::filesystem::path(Application::contentPath()) / "settings" / "render.json";
  std::error_code ec;
  if (!Application::contentPath().empty() && std::filesystem::exists(settings, ec)) LoadSettings(settings.string());
}

RenderWorld::~RenderWorld() {
  // Renderers and cameras outliving this (never in an Engine, whose objects go first) must not call back.
  for (Renderer* r : m_renderers) r->m_registration = -1;
}

RenderWorld& RenderWorld::Current() { return Engine::Current().Service<RenderWorld>(); }

RenderWorld* RenderWorld::CurrentOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? &engine->Service<RenderWorld>() : nullptr;
}

void RenderWorld::SetBackend(std::unique_ptr<RenderBackend> backend) {
  if (backend != nullptr) m_backend = std::move(backend);
}

int RenderWorld::SortingLayerIndex(std::string_view name) const {
  for (std::size_t i = 0; i < m_sortingLayers.size(); ++i)
    if (m_sortingLayers[i] == name) return int(i);
  return -1;
}

void RenderWorld::SetSortingLayers(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  m_sortingLayers = std::move(names);
  // A stored index may mean another layer in the new list, so the registered renderers go back to
  // -1.
  for (Renderer* r : m_renderers) r->m_sortingLayer = -1;
}

void RenderWorld::LoadSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  FieldReadContext ctx(path);
  if (!in) {
    ctx.FailFile("cannot be read; only the \"Default\" sorting layer exists");
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  if (!json.has_value() || !json->is_object()) {
    if (json.has_value()) ctx.FailFile("expected a JSON object");
    return;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    FieldReadContext::Scope scope(ctx, it.key());
    if (it.key() != "sortingLayers") {
      ctx.Fail("unknown key; ignored");
      continue;
    }
    std::vector<std::string> names;
    if (!it->is_array()) {
      ctx.Fail("expected an array of layer names, bottom first");
      continue;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      FieldReadContext::Scope entry(ctx, i);
      if (!(*it)[i].is_string()) ctx.Fail("expected a layer name; skipped");
      else names.push_back((*it)[i].get<std::string>());
    }
    // ["Back", 5, "Front"] reports the 5 and ends as Default, Back, Front.
    SetSortingLayers(std::move(names));
  }
}

void RenderWorld::Add(Renderer& renderer) {
  if (renderer.m_registration >= 0) return;
  renderer.m_registration = int(m_renderers.size());
  m_renderers.push_back(&renderer);
}

// Takes constant time, as the last renderer moves into the freed slot: removing B from A, B, C, D
// leaves A, D, C, with D's slot set to 1. The lost order does not matter, because DrawCamera sorts
// by key. A renderer that is not registered here is left alone.
void RenderWorld::Remove(Renderer& renderer) {
  const int slot = renderer.m_registration;
  if (slot < 0 || std::size_t(slot) >= m_renderers.size() || m_renderers[std::size_t(slot)] != &renderer) return;
  m_renderers[std::size_t(slot)] = m_renderers.back();
  m_renderers[std::size_t(slot)]->m_registration = slot;
  m_renderers.pop_back();
  // This comes last, because a renderer that was itself at the back has just had its slot written
  // again above.
  renderer.m_registration = -1;
}

void RenderWorld::Add(Camera& camera) {
  if (std::find(m_cameras.begin(), m_cameras.end(), &camera) != m_cameras.end()) return;
  // Kept in creation order: main() and depth ties read it that way.
  auto at = std::upper_bound(m_cameras.begin(), m_cameras.end(), &camera,
                             [](const Camera* a, const Camera* b) { return a->CreationOrder() < b->CreationOrder(); });
  m_cameras.insert(at, &camera);
}

void RenderWorld::Remove(Camera& camera) {
  m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), &camera), m_cameras.end());
}

void RenderWorld::AddOverlay(OverlayDrawer* overlay) {
  if (overlay != nullptr && std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
    m_overlays.push_back(overlay);
}

void RenderWorld::RemoveOverlay(OverlayDrawer* overlay) {
  m_overlays.erase(std::remove(m_overlays.begin(), m_overlays.end(), overlay), m_overlays.end());
}

void RenderWorld::BuildFrame() {
  m_list.Clear();
  ++m_frameNumber;
  // Sorted in a copy, as m_cameras must stay in creation order; the stable sort lets that order
  // decide between equal depths.
  m_frameCameras.assign(m_cameras.begin(), m_cameras.end());
  std::stable_sort(m_frameCameras.begin(), m_frameCameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  // The whole window starts black; cameras then draw into their own rectangles. When the first camera
  // fills the whole screen with its own colour anyway, the black fill is left out (it would not show).
  const Rect screen(0, 0, float(Screen::width()), float(Screen::height()));
  const Camera* first = m_frameCameras.empty() ? nullptr : m_frameCameras.front();
  // A first camera without a valid projection does not count, because DrawCamera returns before it
  // clears anything.
  const bool covered = first != nullptr && first->clearFlags() == CameraClearFlags::SolidColor &&
                       first->HasValidProjection() && first->pixelRect() == screen;
  m_list.SetViewport(screen);
  if (!covered) m_list.ClearViewport(Color::Black());
  for (std::size_t i = 0; i < m_frameCameras.size(); ++i) DrawCamera(*m_frameCameras[i], int(i));
}

void RenderWorld::DrawCamera(Camera& camera, int index) {
  m_list.SetViewport(camera.pixelRect());
  if (!camera.HasValidProjection()) {
    camera.ViewportToWorldPoint(Vec3{});   // logs the camera's one warning
    return;
  }
  if (camera.clearFlags() == CameraClearFlags::SolidColor) m_list.ClearViewport(camera.backgroundColor().WithAlpha(1.0f));

  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  camera.ViewBox(xMin, yMin, xMax, yMax);
  const Transform& ct = camera.Object().GetTransform();
  const Vec3 origin = ct.Position(), forward = ct.Forward();
  const std::uint32_t mask = camera.cullingMask();
  m_sort.clear();
  for (Renderer* r : m_renderers) {
    const SceneObject& object = r->Object();
    // Layer n is bit n of the mask, so a mask of 8 shows layer 3 only; the shift needs layers from
    // 0 to 31.
    if (((mask >> std::uint32_t(object.Layer())) & 1u) == 0) continue;
    const Bounds b = r->bounds();
    const Vec3 lo = b.Min(), hi = b.Max();
    // Only x and y are tested, and a box that just touches the view stays. Comparisons with NaN
    // are false, so bounds that are NaN also pass, and Descending has to give such an object a
    // place in the order.
    if (hi.x < xMin || lo.x > xMax || hi.y < yMin || lo.y > yMax) continue;
    const float depth = Dot(r->SortPoint() - origin, forward);
    // Layer outranks order, order outranks depth, and depth outranks creation order. Order -1
    // becomes 0x7FFFFFFF and 0 becomes 0x80000000, so -1 is drawn first, under 0.
    m_sort.push_back({(std::uint64_t(Ascending(r->sortingLayerID())) << 32) | Ascending(r->sortingOrder()),
                      (std::uint64_t(Descending(depth)) << 32) | Ascending(r->CreationOrder()), r});
  }
  // std::sort is not stable; the creation order in the low half of minor settles ties.
  std::sort(m_sort.begin(), m_sort.end(), [](const SortEntry& a, const SortEntry& b) {
    return a.major != b.major ? a.major < b.major : a.minor < b.minor;
  });
  RenderContext context(m_list, camera, index, m_scratch);
  for (const SortEntry& e : m_sort) {
    e.renderer->m_drawnFrame = m_frameNumber;
    e.renderer->Render(context);
  }
  for (OverlayDrawer* overlay : m_overlays) overlay->DrawOverlay(m_list, camera, index);
}

void RenderWorld::RenderFrame() {
  BuildFrame();
  const std::int64_t frame = Time::frameCount();
  if (m_options.WantsScreenshot(frame)) {
    const std::string path = m_options.ScreenshotPath(frame);
    std::error_code ec;
    if (!m_options.screenshotDir.empty()) std::filesystem::create_directories(m_options.screenshotDir, ec);
    // Logged once, although the folder is tried again for each later screenshot; the frame itself
    // is still presented, just without a path.
    if (ec && !m_screenshotDirFailed) {
      m_screenshotDirFailed = true;
      Log::Error("screenshots: cannot create folder '" + m_options.screenshotDir + "': " + ec.message() +
                 "; the run goes on without them");
    }
    m_backend->Present(m_list, ec ? nullptr : &path);
    return;
  }
  m_backend->Present(m_list, nullptr);
}

void RenderWorld::SetOptions(const RenderOptions& options) { m_options = options; }

}  // namespace engine
