/*
 * Builds a strip mesh and bends its top edge with summed sine waves. SpawnWater has to run first,
 * since it creates the mesh, the vertex buffer and the column arrays; until then LateUpdate
 * returns at once. Afterwards LateUpdate advances the clock and rewrites the vertices from the
 * column heights. Column i owns vertices 2i (top) and 2i + 1 (bottom) throughout.
 */
#include "world/water/liquid.h"

#include <cmath>
#include <numbers>

#include "core/base/game_time.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_field_kinds.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {

void Liquid::Fields(engine::FieldSink& f) {
  f.Add("m_defaultSineWaves", m_defaultSineWaves);
  f.Add("m_liquidMaterial", m_liquidMaterial);
  f.Add("Z", Z);
  f.Add("bottomBuffer", bottomBuffer);
  f.Add("isPaused", isPaused);
}

void Liquid::SpawnWater(float width) {
  // std::nearbyint rounds a half to the even neighbour under the default rounding mode.
  const int b = 10 * static_cast<int>(std::nearbyint(width));
  // A width of 2 gives 20 quads, 21 columns and 42 vertices. With no quads, one column of two
  // vertices remains and there are no triangles.
  const int quads = b > 0 ? b : 0;
  const int vertexCount = 2 * (quads + 1);

  std::vector<engine::Vec2> uv(static_cast<std::size_t>(vertexCount));
  // The integer division k / 2 gives both vertices of a column the same u; v is 1 at the top and 0
  // at the bottom.
  for (int k = 0; k < vertexCount; ++k)
    uv[static_cast<std::size_t>(k)] = {static_cast<float>(k / 2) / (static_cast<float>(vertexCount) / 2.0f),
                                       k % 2 == 0 ? 1.0f : 0.0f};
  std::vector<int> triangles;
  triangles.reserve(static_cast<std::size_t>(6 * quads));
  // Neighbouring quads share a column: quad 0 uses vertices 0 to 3, quad 1 uses 2 to 5.
  for (int q = 0; q < quads; ++q)
    triangles.insert(triangles.end(), {2 * q, 2 * q + 2, 2 * q + 1, 2 * q + 1, 2 * q + 2, 2 * q + 3});

  m_vertices.assign(static_cast<std::size_t>(vertexCount), engine::Vec3{});
  m_liquidMesh = engine::Mesh::Create("Liquid");
  m_liquidMesh->SetVertices(m_vertices);
  m_liquidMesh->SetUv(std::move(uv));
  m_liquidMesh->SetTriangles(std::move(triangles));
  m_liquidMesh->SetBounds(engine::Bounds({width / 2.0f, 0.0f, 0.0f}, {width, 1.0f, 2.0f * std::fabs(Z)}));
  if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(m_liquidMesh);

  if (m_liquidMaterial != nullptr) {
    // A copy, so that this strip's texture scale does not change the material other strips share.
    auto material = std::make_shared<engine::Material>(*m_liquidMaterial);
    if (material->HasProperty("_ground")) material->SetTextureScale("_ground", {width, 1.0f});
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
  }

  // The columns are fixed in world x here; LateUpdate subtracts the object's current x to get mesh
  // coordinates.
  const float x0 = GetTransform().Position().x;
  XPos.assign(static_cast<std::size_t>(quads + 1), 0.0f);
  YPos.assign(static_cast<std::size_t>(quads + 1), 0.0f);
  for (int i = 0; i <= quads; ++i)
    XPos[static_cast<std::size_t>(i)] =
        quads > 0 ? static_cast<float>(i) * width / static_cast<float>(quads) + x0 : x0;
}

float Liquid::WaveHeight(float x, float time) const {
  float height = 0.0f;
  for (const LiquidSineWave& w : m_defaultSineWaves) {
    if (w.period <= 0.0f) continue;
    // With speed 10 and period 2, x = 0 at time 0.05 gives sin(pi / 2), a crest of the full
    // amplitude.
    height += w.amplitude * std::sin((time * w.speed + x) * 2.0f * std::numbers::pi_v<float> / w.period);
  }
  return height;
}

void Liquid::LateUpdate() {
  if (m_liquidMesh == nullptr) return;
  if (!isPaused) m_time += GameTime::deltaTime();
  // Without the level's follow camera nothing is known to be on screen: the strip keeps its heights.
  IQuibCamera* camera = IQuibCamera::instance();
  // Left above right is an empty range, so without a camera no column passes the test below.
  float left = 0.0f, right = -1.0f;
  if (camera != nullptr) {
    const engine::Bounds view = camera->cameraBounds();
    left = view.Min().x - 0.1f;
    right = view.Max().x + 0.1f;
  }
  const float x0 = GetTransform().Position().x;
  for (std::size_t i = 0; i < XPos.size(); ++i) {
    const float x = XPos[i];
    if (x >= left && x <= right) YPos[i] = WaveHeight(x, m_time);
    m_vertices[2 * i] = {x - x0, YPos[i], Z};
    m_vertices[2 * i + 1] = {x - x0, -0.5f - bottomBuffer, Z};
  }
  m_liquidMesh->SetVertices(m_vertices);
}

}  // namespace game
