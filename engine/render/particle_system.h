#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "engine/core/util/random.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class FieldSink;

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Point, Circle, Box, Cone };

/// One live particle, as GetParticles and SetParticles exchange them. Positions are in the system's
/// simulation space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float startLifetime = 1.0f;       // seconds
  float remainingLifetime = 1.0f;   // seconds; the particle goes at 0
  Color color = Color::White();     // its start colour
  float size = 1.0f;                // its start size, world units
};

/// Emits, moves and draws small quads: dust, sparks, splashes. The system is its own renderer (sorting,
/// shared and instance materials). It advances on the scaled frame delta times playbackSpeed, under world
/// gravity times gravityModifier, and draws from its own seeded random source, so headless runs repeat
/// exactly. Without a texture particles are soft squares in their colour.
///
/// States: playing (emitting, or finishing its particles after Stop), paused (isPlaying false, isPaused
/// true), stopped (no particles left after Stop, or never played).
class ParticleSystem final : public Renderer {
public:
  void Fields(FieldSink& f);
  void Awake() override;
  void Update() override;

  void Play(bool withChildren = true);
  /// Ends emission; live particles finish their lifetime.
  void Stop(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  /// Advances `seconds` at once (restart: from a cleared system at time 0) and leaves the system paused.
  void Simulate(float seconds, bool withChildren = true, bool restart = true);

  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  bool isStopped() const { return !m_playing && !m_paused; }
  bool isEmitting() const { return m_playing && m_emitting; }
  /// Seconds into the current cycle.
  float time() const { return m_time; }
  void SetTime(float t) { m_time = t; }
  float duration() const { return m_duration; }
  void SetDuration(float d) { m_duration = d; }
  bool loop() const { return m_looping; }
  void SetLoop(bool looping) { m_looping = looping; }
  float playbackSpeed() const { return m_playbackSpeed; }
  void SetPlaybackSpeed(float s) { m_playbackSpeed = s; }
  Color startColor() const { return m_startColor; }
  void SetStartColor(Color c) { m_startColor = c; }
  /// The delay before the first emission: a constant (min == max) or a range.
  float startDelay() const { return m_startDelayMin; }
  void SetStartDelay(float seconds) { m_startDelayMin = m_startDelayMax = seconds; }
  void SetStartDelay(float minSeconds, float maxSeconds) { m_startDelayMin = minSeconds; m_startDelayMax = maxSeconds; }
  float startLifetime() const { return m_startLifetime; }
  void SetStartLifetime(float s) { m_startLifetime = s; }
  float startSpeed() const { return m_startSpeed; }
  void SetStartSpeed(float s) { m_startSpeed = s; }
  float startSize() const { return m_startSize; }
  void SetStartSize(float s) { m_startSize = s; }
  /// Particles per second while emitting.
  float emissionRate() const { return m_emissionRate; }
  void SetEmissionRate(float rate) { m_emissionRate = rate; }
  float gravityModifier() const { return m_gravityModifier; }
  void SetGravityModifier(float g) { m_gravityModifier = g; }
  int maxParticles() const { return m_maxParticles; }
  void SetMaxParticles(int n) { m_maxParticles = n; }
  ParticleSimulationSpace simulationSpace() const { return m_simulationSpace; }
  void SetSimulationSpace(ParticleSimulationSpace s) { m_simulationSpace = s; }
  ParticleShape shape() const { return m_shape; }
  void SetShape(ParticleShape shape) { m_shape = shape; }
  bool playOnAwake() const { return m_playOnAwake; }
  void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
  void SetSeed(std::uint32_t seed);
  /// Start-to-end multipliers over each particle's life.
  void SetColorOverLifetime(Color start, Color end) { m_colorStart = start; m_colorEnd = end; }
  void SetSizeOverLifetime(float start, float end) { m_sizeStart = start; m_sizeEnd = end; }
  const TextureRef& texture() const { return m_texture; }
  void SetTexture(TextureRef texture) { m_texture = std::move(texture); }

  int particleCount() const { return int(m_particles.size()); }
  /// Copies the live particles into `out` (resized); returns the count.
  int GetParticles(std::vector<Particle>& out) const;
  /// Replaces the live particles with the first `count` of `particles` (all when negative); at most
  /// maxParticles are kept.
  void SetParticles(const std::vector<Particle>& particles, int count = -1);

  /// Advances by `dt` seconds of system time (the frame's scaled delta x playbackSpeed).
  void Advance(float dt);

  bool LocalBounds(Bounds& out) const override;
  Bounds bounds() const override;
  void Render(RenderContext& context) override;

private:
  template <class F>
  void ForEachSystem(bool withChildren, F&& f);
  void Emit(int count);
  void StartCycle();

  // authored
  float m_duration = 5.0f;
  bool m_looping = true;
  float m_startDelayMin = 0.0f;
  float m_startDelayMax = 0.0f;
  float m_startLifetime = 5.0f;
  float m_startSpeed = 5.0f;
  float m_startSize = 1.0f;
  Color m_startColor = Color::White();
  float m_gravityModifier = 0.0f;
  ParticleSimulationSpace m_simulationSpace = ParticleSimulationSpace::Local;
  int m_maxParticles = 1000;
  bool m_playOnAwake = true;
  float m_emissionRate = 10.0f;
  ParticleShape m_shape = ParticleShape::Cone;
  float m_shapeRadius = 1.0f;
  Vec3 m_shapeBox{1.0f, 1.0f, 0.0f};
  float m_shapeAngle = 25.0f;   // degrees either side of up, for the cone
  Color m_colorStart = Color::White();
  Color m_colorEnd = Color::White();
  float m_sizeStart = 1.0f;
  float m_sizeEnd = 1.0f;
  TextureRef m_texture;
  std::int32_t m_seed = 1;
  float m_playbackSpeed = 1.0f;

  // state
  std::vector<Particle> m_particles;
  Random m_random;
  float m_time = 0.0f;
  float m_delay = 0.0f;        // seconds left before emission starts
  float m_emitCarry = 0.0f;    // fraction of a particle owed
  bool m_playing = false;
  bool m_paused = false;
  bool m_emitting = false;
};

}  // namespace engine
