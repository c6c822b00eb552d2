/*
 * Queues world-space lines and redraws them as overlay geometry for each camera until they expire.
 * The static calls append to a per-engine service, which registers itself with the render world
 * and is called back with the draw list and a camera index. Requests made while the switch is off
 * or no engine is current are dropped.
 */
#include "engine/render/debug_draw.h"

#include <atomic>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace engine {
namespace {

std::atomic<bool> s_enabled{false};

/// The lines of one Engine, drawn over every camera as 1-pixel-wide quads.
class DebugLines final : public OverlayDrawer {
public:
  struct Line {
    Vec3 from, to;
    Color color;
    double until;       // scaled time after which it goes
    std::int64_t frame; // drawn at least in the frame it was added
  };
  DebugLines() { RenderWorld::Current().AddOverlay(this); }
  ~DebugLines() override {
    if (Engine::CurrentOrNull() != nullptr) RenderWorld::Current().RemoveOverlay(this);
  }
  void DrawOverlay(DrawList& list, const Camera& camera, int cameraIndex) override {
    const double now = Time::timeAsDouble();
    const std::int64_t frame = Time::frameCount();
    if (cameraIndex == 0) {
      // Erasing only for camera 0 gives every camera of a frame the same lines. Both conditions
      // must hold: a line added in frame 10 with 0 seconds survives frame 10 and goes in frame 11
      // once scaled time has advanced; while time stands still it stays.
      std::erase_if(m_lines, [&](const Line& l) { return l.until < now && l.frame < frame; });
    }
    if (m_lines.empty()) return;
    DrawItemInfo info;
    info.camera = cameraIndex;
    const int item = list.BeginItem("DebugDraw", "", info);
    for (const Line& l : m_lines) {
      const Vec3 a = camera.WorldToScreenPoint(l.from), b = camera.WorldToScreenPoint(l.to);
      Vec2 d{b.x - a.x, b.y - a.y};
      const float len = d.Length();
      // Half a pixel at right angles to the line: d = (10, 0) gives (0, 0.5), so the two sides lie
      // one pixel apart. Zero length takes a fixed offset to avoid dividing by zero.
      const Vec2 n = len > 0.0f ? Vec2{-d.y / len, d.x / len} * 0.5f : Vec2{0.5f, 0.0f};
      const DrawVertex v[4] = {{Vec2{a.x, a.y} + n, l.color, {}}, {Vec2{b.x, b.y} + n, l.color, {}},
                               {Vec2{b.x, b.y} - n, l.color, {}}, {Vec2{a.x, a.y} - n, l.color, {}}};
      static constexpr std::uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
      const std::uint32_t base = list.AddVertices(v, 4);
      list.AddTriangles(QUAD, 6, base, nullptr, BlendMode::Alpha, item);
    }
  }
  std::vector<Line> m_lines;
};

}  // namespace

void DebugDraw::Line(Vec3 from, Vec3 to, Color color, float seconds) {
  if (!s_enabled.load(std::memory_order_relaxed)) return;
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) return;
  engine->Service<DebugLines>().m_lines.push_back(
      {from, to, color, Time::timeAsDouble() + double(seconds), Time::frameCount()});
}

void DebugDraw::Point(Vec3 point, Color color, float size, float seconds) {
  if (!s_enabled.load(std::memory_order_relaxed)) return;
  // Half the size goes each way, so size 0.1 gives arms reaching 0.05 from the point, along world
  // x and y only.
  const float h = size * 0.5f;
  Line(point - Vec3{h, 0, 0}, point + Vec3{h, 0, 0}, color, seconds);
  Line(point - Vec3{0, h, 0}, point + Vec3{0, h, 0}, color, seconds);
}

bool DebugDraw::Enabled() { return s_enabled.load(); }
void DebugDraw::SetEnabled(bool enabled) { s_enabled.store(enabled); }

int DebugDraw::PendingCount() {
  Engine* engine = Engine::CurrentOrNull();
  // Expired lines still count until the next camera 0 pass erases them.
  if (engine == nullptr || !s_enabled.load()) return 0;
  return int(engine->Service<DebugLines>().m_lines.size());
}

}  // namespace engine
