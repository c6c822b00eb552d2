/*
 * Simulates and draws particles that live in one vector per system. Update feeds scaled frame time
 * to Advance, while Simulate feeds it fixed steps; Advance moves and removes particles, then emits
 * new ones, and Render draws what is left. The playing, emitting and paused flags decide whether
 * time passes and whether particles are added. Start delays and emission draw from the same seeded
 * random sequence, so adding, removing or reordering a draw changes what later particles look like
 * for a given seed.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/math/math.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/physics.h"
#include "engine/render/render_context.h"
#include "engine/render/render_field_kinds.h"

namespace engine {
namespace {

constexpr float STEP = 1.0f / 60.0f;   // Simulate advances in these steps, as frames would

/// The look of particles without a texture: a square whose alpha falls off toward its edges.
const TextureRef& SoftSquare() {
  static const TextureRef texture = [] {
    constexpr int N = 16;
    TextureRef t = Texture::Create(N, N);
    t->SetName("Default-Particle");
    for (int y = 0; y < N; ++y)
      for (int x = 0; x < N; ++x) {
        // Distance of the texel centre from the middle, 0 to 1. Column 0 gives 0.9375, so its
        // alpha is at most 0.0625 * 2.5, about 0.16; alpha reaches 1 once the larger distance is
        // 0.6 or less.
        const float dx = std::fabs((float(x) + 0.5f) / N * 2.0f - 1.0f);
        const float dy = std::fabs((float(y) + 0.5f) / N * 2.0f - 1.0f);
        const float edge = std::max(dx, dy);
        t->SetPixel(x, y, Color(1, 1, 1, std::clamp((1.0f - edge) * 2.5f, 0.0f, 1.0f)));
      }
    t->SetFilterMode(FilterMode::Bilinear);
    t->Apply();
    return t;
  }();
  return texture;
}

}  // namespace

void ParticleSystem::Fields(FieldSink& f) {
  Renderer::Fields(f);
  f.Add("duration", m_duration);
  f.Add("looping", m_looping);
  f.Add("startDelay", m_startDelayMin);
  f.Add("startDelayMax", m_startDelayMax);
  f.Add("startLifetime", m_startLifetime);
  f.Add("startSpeed", m_startSpeed);
  f.Add("startSize", m_startSize);
  f.Add("startColor", m_startColor);
  f.Add("gravityModifier", m_gravityModifier);
  f.Add("simulationSpace", m_simulationSpace);
  f.Add("maxParticles", m_maxParticles);
  f.Add("playOnAwake", m_playOnAwake);
  f.Add("emissionRate", m_emissionRate);
  f.Add("shape", m_shape);
  f.Add("shapeRadius", m_shapeRadius);
  f.Add("shapeBox", m_shapeBox);
  f.Add("shapeAngle", m_shapeAngle);
  f.Add("colorOverLifetimeStart", m_colorStart);
  f.Add("colorOverLifetimeEnd", m_colorEnd);
  f.Add("sizeOverLifetimeStart", m_sizeStart);
  f.Add("sizeOverLifetimeEnd", m_sizeEnd);
  f.Add("texture", m_texture);
  f.Add("seed", m_seed);
}

void ParticleSystem::Awake() {
  // Going through uint32 keeps a negative stored seed from being sign-extended: -1 seeds with
  // 4294967295, the value SetSeed takes as unsigned.
  m_random.SetSeed(std::uint64_t(std::uint32_t(m_seed)));
  // Data that sets only startDelay to 2 leaves the maximum at 0; raising it to 2 makes the delay a
  // constant.
  if (m_startDelayMax < m_startDelayMin) m_startDelayMax = m_startDelayMin;
  if (m_playOnAwake) Play(false);
}

void ParticleSystem::SetSeed(std::uint32_t seed) {
  m_seed = std::int32_t(seed);
  m_random.SetSeed(seed);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  Object().GetComponentsInChildren(all, true);
  for (ParticleSystem* p : all) f(*p);
}

// Runs when emission starts afresh, not when a looping system wraps in Advance, so the delay is
// waited out once and not before each loop.
void ParticleSystem::StartCycle() {
  m_time = 0.0f;
  m_emitCarry = 0.0f;
  m_delay = m_random.Range(m_startDelayMin, std::max(m_startDelayMin, m_startDelayMax));
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) {
    // Resuming only lifts the pause: time, remaining delay and particles carry on where they were.
    if (p.m_paused) {
      p.m_paused = false;
      return;
    }
    // A system still finishing its particles after Stop gets past this test and starts a new
    // cycle, with the old particles living on beside the new.
    if (p.m_playing && p.m_emitting) return;
    p.m_playing = true;
    p.m_emitting = true;
    p.StartCycle();
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) {
    p.m_emitting = false;
    p.m_paused = false;
    // With particles left, m_playing stays true so that Advance keeps moving them; Advance clears
    // it when the last one is gone.
    if (p.m_particles.empty()) p.m_playing = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) { p.m_paused = true; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) {
    p.m_particles.clear();
    if (!p.m_emitting) p.m_playing = false;
  });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
  ForEachSystem(withChildren, [&](ParticleSystem& p) {
    if (restart) {
      p.m_particles.clear();
      // Reseed before StartCycle, which draws the delay; the other order would take it from the
      // old sequence and restarts would not repeat.
      p.m_random.SetSeed(std::uint64_t(std::uint32_t(p.m_seed)));
      p.m_playing = true;
      p.m_emitting = true;
      p.StartCycle();
    } else if (!p.m_playing) {
      p.m_playing = true;
      p.m_emitting = true;
      p.StartCycle();
    }
    p.m_paused = false;
    float left = std::max(0.0f, seconds);
    // 0.04 s runs as two steps of 1/60 and one of about 0.0067. The small limit ends the loop when
    // only rounding residue is left.
    while (left > 1e-6f) {
      const float dt = std::min(STEP, left);
      p.Advance(dt);
      left -= dt;
    }
    p.m_paused = true;
  });
}

void ParticleSystem::Update() {
  if (m_paused || !m_playing) return;
  Advance(Time::deltaTime() * m_playbackSpeed);
}

void ParticleSystem::Emit(int count) {
  const Transform& t = Object().GetTransform();
  const bool world = m_simulationSpace == ParticleSimulationSpace::World;
  // Particles over the cap are dropped, not postponed, because Advance has already taken the whole
  // count off m_emitCarry.
  for (int i = 0; i < count && int(m_particles.size()) < m_maxParticles; ++i) {
    Vec3 position{};
    Vec3 direction{0, 1, 0};
    switch (m_shape) {
      case ParticleShape::Point: {
        const float a = m_random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        direction = {std::cos(a), std::sin(a), 0};
        break;
      }
      case ParticleShape::Circle: {
        const float a = m_random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        const float r = m_shapeRadius * std::sqrt(m_random.Value());
        direction = {std::cos(a), std::sin(a), 0};
        position = direction * r;
        break;
      }
      case ParticleShape::Box:
        position = {m_random.Range(-0.5f, 0.5f) * m_shapeBox.x, m_random.Range(-0.5f, 0.5f) * m_shapeBox.y,
                    m_random.Range(-0.5f, 0.5f) * m_shapeBox.z};
        break;
      case ParticleShape::Cone: {
        // The angle is measured from straight up, with positive values leaning towards -x.
        const float a = m_random.Range(-m_shapeAngle, m_shapeAngle) * DEG2RAD;
        direction = {-std::sin(a), std::cos(a), 0};
        position = Vec3{m_random.Range(-1.0f, 1.0f) * m_shapeRadius, 0, 0};
        break;
      }
    }
    Particle p;
    // World-space particles take the transform once, here, so later movement of the object leaves
    // them behind. Local ones are transformed at draw time and follow it.
    p.position = world ? t.TransformPoint(position) : position;
    p.velocity = (world ? t.TransformDirection(direction) : direction) * m_startSpeed;
    // The lower limit keeps the division by startLifetime in Render away from zero.
    p.startLifetime = std::max(1e-4f, m_startLifetime);
    p.remainingLifetime = p.startLifetime;
    p.color = m_startColor;
    p.size = m_startSize;
    m_particles.push_back(p);
  }
}

void ParticleSystem::Advance(float dt) {
  // Written as a negated comparison so that a NaN step is refused along with zero and negative
  // ones.
  if (!(dt > 0.0f) || !m_playing) return;
  Vec3 gravity = Physics::Gravity() * m_gravityModifier;
  // Local particles keep their velocity in the object's axes, so world gravity must be turned into
  // those axes before it is added.
  if (m_simulationSpace == ParticleSimulationSpace::Local)
    gravity = Object().GetTransform().InverseTransformDirection(gravity);
  for (Particle& p : m_particles) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  // Removal comes before emission, so expired particles free room under the cap, and new ones are
  // first moved in the next step.
  std::erase_if(m_particles, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (m_emitting) {
    float run = dt;
    // Only the time left after the delay emits: a 0.01 s delay in a 0.05 s step leaves 0.04 s, or
    // 1.2 particles at 30/s, of which one appears now and 0.2 is carried.
    if (m_delay > 0.0f) {
      const float used = std::min(m_delay, run);
      m_delay -= used;
      run -= used;
    }
    if (run > 0.0f) {
      m_time += run;
      m_emitCarry += run * std::max(0.0f, m_emissionRate);
      // The small allowance keeps whole counts whole despite float sums (30/s for 0.5 s is 15).
      const int n = int(m_emitCarry + 1e-3f);
      m_emitCarry -= float(n);
      Emit(n);
      if (m_time >= m_duration) {
        if (m_looping && m_duration > 0.0f) {
          // Keeps the overshoot so loops don't drift: 5.02 s with a duration of 5 continues at
          // 0.02.
          m_time = std::fmod(m_time, m_duration);
        } else {
          m_time = m_duration;
          m_emitting = false;
        }
      }
    }
  }
  if (!m_emitting && m_particles.empty()) m_playing = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = m_particles;
  return int(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
  std::size_t n = count < 0 ? particles.size() : std::min(particles.size(), std::size_t(count));
  n = std::min(n, std::size_t(std::max(0, m_maxParticles)));
  m_particles.assign(particles.begin(), particles.begin() + std::ptrdiff_t(n));
}

bool ParticleSystem::LocalBounds(Bounds& out) const {
  if (m_particles.empty()) return false;
  Vec3 lo = m_particles[0].position, hi = lo;
  for (const Particle& p : m_particles) {
    // Half of the largest size the particle can reach in its life. The box is padded in x and y
    // only, as the quads are flat.
    const float h = p.size * std::max(m_sizeStart, m_sizeEnd) * 0.5f;
    lo = Min(lo, p.position - Vec3{h, h, 0});
    hi = Max(hi, p.position + Vec3{h, h, 0});
  }
  out = Bounds::FromMinMax(lo, hi);
  return true;
}

Bounds ParticleSystem::bounds() const {
  if (m_simulationSpace == ParticleSimulationSpace::Local || m_particles.empty()) {
    if (m_particles.empty()) return Bounds(Object().GetTransform().Position(), Vec3{});
    return Renderer::bounds();
  }
  Bounds b;
  LocalBounds(b);   // world-space particles: already a world box
  return b;
}

void ParticleSystem::Render(RenderContext& context) {
  if (m_particles.empty()) return;
  static const MaterialRef fallback = Material::Create(nullptr, "Default-Particle");
  const MaterialRef& material = sharedMaterial();
  const Material& m = material != nullptr ? *material : *fallback;
  const TextureRef own = m.mainTexture();
  // The system's own texture wins, then the material's, then the soft square. Null here means the
  // material's texture is used, so own is not null wherever its name is read below.
  const TextureRef* texture = m_texture != nullptr ? &m_texture : own != nullptr ? nullptr : &SoftSquare();
  const Mat4 toWorld = m_simulationSpace == ParticleSimulationSpace::World ? Mat4::Identity()
                                                                           : Object().GetTransform().LocalToWorldMatrix();
  const int item = context.BeginItem(*this, texture != nullptr ? std::string_view((*texture)->name())
                                                               : std::string_view(own->name()));
  for (const Particle& p : m_particles) {
    // Runs from 0 at birth to 1 at the end: 1 s left of 4 gives 0.75.
    const float age = 1.0f - p.remainingLifetime / p.startLifetime;
    const float size = p.size * LerpUnclamped(m_sizeStart, m_sizeEnd, age);
    const Color color = p.color * Lerp(m_colorStart, m_colorEnd, age);
    const float h = size * 0.5f;
    const Vec2 c = p.position.XY();
    // The rectangle has only x and y, so the particle's depth goes into the matrix.
    const Mat4 at = toWorld * Mat4::Translation(Vec3{0, 0, p.position.z});
    context.DrawRect(c - Vec2{h, h}, c + Vec2{h, h}, Rect(0, 0, 1, 1), color, at, m, item, texture);
  }
}

}  // namespace engine
