#pragma once

#include <vector>

#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "world/water/liquid_sine_wave.h"

namespace engine {
class FieldSink;
}

namespace game {

/// The waving surface strip of a liquid (room water, lava pools): a row of quads, ten per unit of
/// width, whose top edge follows the sum of its sine waves. Only the columns the follow camera sees are
/// recomputed, so an off-screen strip costs little; the others keep their last height. Needs a mesh
/// filter and a mesh renderer on its object.
class Liquid final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  /// Advances the wave clock (unless paused) and rewrites the vertices.
  void LateUpdate() override;

  /// Builds the strip for `width` units: round(width) x 10 quads (a half rounds to even), so a strip
  /// narrower than 0.5 has none. Called once by whoever instantiated the surface.
  void SpawnWater(float width);

  /// The sum of the waves at world x `x` at wave time `time`.
  float WaveHeight(float x, float time) const;

  bool isPaused = false;
  float bottomBuffer = 0.0f;

  std::vector<LiquidSineWave> m_defaultSineWaves;
  engine::MaterialRef m_liquidMaterial;
  std::vector<float> XPos;   // world x of each column
  std::vector<float> YPos;   // current height of each column
  float Z = -1.0f;

  const engine::MeshRef& mesh() const { return m_liquidMesh; }
  float time() const { return m_time; }

private:
  engine::MeshRef m_liquidMesh;
  std::vector<engine::Vec3> m_vertices;
  float m_time = 0.0f;
};

}  // namespace game
