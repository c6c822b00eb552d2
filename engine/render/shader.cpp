/*
 * Turns meshes and quads with their materials into coloured, textured commands on a draw list, and
 * keeps the table that finds shaders by name. All shading is done on the CPU before the list is
 * filled. The tint shader transforms uv, multiplies colours, then cuts quads where their texture
 * wraps, with an optional second pass that whitens. The holes shader paints a darkness mask into a
 * texture and draws it as one quad. The table fills itself with the built-in shaders on first use,
 * and lookups and registrations share its mutex.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/log/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int MAX_TILES_PER_AXIS = 64;   // a repeat scale beyond this draws the first 64 tiles

ShaderProperty ColorProp(const char* name, Color c = Color::White()) {
  return {name, ShaderPropertyType::Color, Vec4{c.r, c.g, c.b, c.a}};
}
ShaderProperty FloatProp(const char* name, float v = 0.0f) { return {name, ShaderPropertyType::Float, Vec4{v, 0, 0, 0}}; }
ShaderProperty VectorProp(const char* name, Vec4 v = {}) { return {name, ShaderPropertyType::Vector, v}; }
ShaderProperty TextureProp(const char* name) { return {name, ShaderPropertyType::Texture, Vec4{}}; }

// One piece of an axis after wrapping: parameter range and the texture coordinates at its two ends.
struct Span {
  // s0 is never above s1. A mirrored axis shows in the texture ends instead, with u0 above u1.
  float s0, s1;
  float u0, u1;
};

// Splits the parameter range [0, 1], over which the texture coordinate runs from ua to ub, into the
// pieces that draw: clamp keeps the part inside 0..1, repeat cuts at every whole number.
int SplitAxis(float ua, float ub, bool repeat, Span* out) {
  const float lo = std::min(ua, ub), hi = std::max(ua, ub);
  // A constant coordinate is handled apart because paramOf would divide by zero. It gives one
  // piece over the whole axis, or none when clamping and the value lies outside 0..1.
  if (hi - lo < 1e-7f) {
    if (!repeat) {
      if (lo < 0.0f || lo > 1.0f) return 0;
      out[0] = {0.0f, 1.0f, ua, ub};
      return 1;
    }
    const float f = lo - std::floor(lo);
    out[0] = {0.0f, 1.0f, f, f};
    return 1;
  }
  auto paramOf = [&](float u) { return (u - ua) / (ub - ua); };
  if (!repeat) {
    // Clamp here cuts the quad rather than stretching the edge texels. From -0.5 to 1.5 the kept
    // part is 0..1, at parameters 0.25 to 0.75, so the outer quarters stay undrawn.
    const float a = std::max(lo, 0.0f), b = std::min(hi, 1.0f);
    if (b <= a) return 0;
    float s0 = paramOf(a), s1 = paramOf(b);
    float u0 = a, u1 = b;
    // When the coordinate runs backwards the parameters come out reversed. From 1 to 0 they are 1
    // and 0, and swapping both pairs gives s 0..1 with u 1..0.
    if (s0 > s1) { std::swap(s0, s1); std::swap(u0, u1); }
    out[0] = {s0, s1, u0, u1};
    return 1;
  }
  int n = 0;
  // One piece for each whole tile touched, with u brought back into 0..1 by subtracting k. From
  // 0.5 to 2.25 the pieces have u 0.5..1, 0..1 and 0..0.25. The cap on n also keeps writes inside
  // the caller's arrays.
  for (float k = std::floor(lo); k < hi && n < MAX_TILES_PER_AXIS; k += 1.0f) {
    const float a = std::max(lo, k), b = std::min(hi, k + 1.0f);
    // Slivers left by rounding at a tile edge are dropped.
    if (b - a < 1e-7f) continue;
    float s0 = paramOf(a), s1 = paramOf(b);
    float u0 = a - k, u1 = b - k;
    if (s0 > s1) { std::swap(s0, s1); std::swap(u0, u1); }
    out[n++] = {s0, s1, u0, u1};
  }
  return n;
}

// Affine quads: position is q0 + s (q1 - q0) + t (q3 - q0).
Vec2 BilinearPosition(const DrawVertex* q, float s, float t) {
  // Corner 1 lies along s and corner 3 along t from corner 0. Corner 2 is not read, so the result
  // fits parallelograms only.
  return q[0].position + (q[1].position - q[0].position) * s + (q[3].position - q[0].position) * t;
}

DrawVertex Bilinear(const DrawVertex* q, float s, float t) {
  // Colours blend bilinearly.
  DrawVertex v;
  v.position = BilinearPosition(q, s, t);
  // Corners 0 and 1 form one edge, 3 and 2 the opposite one; both are blended along s, then joined
  // along t. The uv is left for the caller, since it comes from the wrapped spans.
  const Color bottom = LerpUnclamped(q[0].color, q[1].color, s);
  const Color top = LerpUnclamped(q[3].color, q[2].color, s);
  v.color = LerpUnclamped(bottom, top, t);
  return v;
}

bool UniformColor(const DrawVertex* q) {
  return q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
}

// Writes geometry with final colours and uv. Quads are wrapped (clamp or repeat); other meshes go as they are.
void Emit(const ShaderDrawInput& in, const DrawVertex* verts, const Texture* texture, bool repeat, bool silhouette,
          DrawList& list) {
  const BlendMode blend = BlendMode::Alpha;
  const bool bilinear = texture != nullptr && texture->filterMode() != FilterMode::Point;
  if (!in.quad || in.vertexCount != 4) {
    const std::uint32_t base = list.AddVertices(verts, in.vertexCount);
    list.AddTriangles(in.indices, in.indexCount, base, texture, blend, in.item, silhouette, bilinear);
    return;
  }
  Span su[MAX_TILES_PER_AXIS], sv[MAX_TILES_PER_AXIS];
  int nu = 1, nv = 1;
  // Without a texture there is nothing to wrap, and clamping would wrongly cut away an untextured
  // quad whose uv leave 0..1.
  if (texture != nullptr) {
    // The u range is taken from corners 0 and 1 and the v range from corners 0 and 3, so the uv
    // must line up with the quad's edges. The pieces form a grid of nu by nv, and zero on either
    // axis draws nothing.
    nu = SplitAxis(verts[0].uv.x, verts[1].uv.x, repeat, su);
    nv = SplitAxis(verts[0].uv.y, verts[3].uv.y, repeat, sv);
  } else {
    su[0] = {0, 1, verts[0].uv.x, verts[1].uv.x};
    sv[0] = {0, 1, verts[0].uv.y, verts[3].uv.y};
  }
  // An upright quad of one colour is fully described by two opposite corners, so it goes out as a
  // rectangle and skips the colour blending and the fan.
  const bool fast = in.axisAlignedQuad && UniformColor(verts);
  for (int j = 0; j < nv; ++j) {
    for (int i = 0; i < nu; ++i) {
      const Span& a = su[i];
      const Span& b = sv[j];
      if (fast) {
        // Only the corners' places: the colour is uniform.
        const Vec2 p0 = BilinearPosition(verts, a.s0, b.s0);
        const Vec2 p2 = BilinearPosition(verts, a.s1, b.s1);
        // Screen rectangle with positive size; a mirrored quad swaps its uv ends instead.
        float u0 = a.u0, u1 = a.u1, v0 = b.u0, v1 = b.u1;
        float x0 = p0.x, x1 = p2.x, y0 = p0.y, y1 = p2.y;
        if (x1 < x0) { std::swap(x0, x1); std::swap(u0, u1); }
        if (y1 < y0) { std::swap(y0, y1); std::swap(v0, v1); }
        list.AddQuad(Rect(x0, y0, x1 - x0, y1 - y0), Rect(u0, v0, u1 - u0, v1 - v0), verts[0].color, texture, blend,
                     in.item, silhouette, bilinear);
        continue;
      }
      DrawVertex q[5] = {Bilinear(verts, a.s0, b.s0), Bilinear(verts, a.s1, b.s0), Bilinear(verts, a.s1, b.s1),
                         Bilinear(verts, a.s0, b.s1), Bilinear(verts, (a.s0 + a.s1) * 0.5f, (b.s0 + b.s1) * 0.5f)};
      // The uv come from the spans, not from blending the quad's corners, because after wrapping
      // they restart at every tile.
      q[0].uv = {a.u0, b.u0};
      q[1].uv = {a.u1, b.u0};
      q[2].uv = {a.u1, b.u1};
      q[3].uv = {a.u0, b.u1};
      q[4].uv = {(a.u0 + a.u1) * 0.5f, (b.u0 + b.u1) * 0.5f};
      // A fan round the centre: SDL's software renderer turns two-triangle rectangles back into rotated
      // copies and gets turned textures wrong; four triangles always go through its triangle path.
      static constexpr std::uint32_t FAN[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
      const std::uint32_t base = list.AddVertices(q, 5);
      list.AddTriangles(FAN, 12, base, texture, blend, in.item, silhouette, bilinear);
    }
  }
}

/// Texture x vertex colour x a tint, optionally whitened: the family every game shader belongs to.
class TintShader final : public Shader {
public:
  struct Options {
    // Order matters: Draw takes the first name that has a texture in the material.
    std::vector<const char*> textures;   // the first one set is drawn
    const char* tint = "_Color";
    const char* tintAlpha = nullptr;     // a second colour whose alpha multiplies alpha
    bool whiten = false;                 // _ColorPercent
    bool forceRepeat = false;
  };
  TintShader(std::string name, std::vector<ShaderProperty> props, Options options)
      : Shader(std::move(name), std::move(props)), m_options(std::move(options)) {}

  void Draw(const ShaderDrawInput& in, DrawList& list) const override {
    const Material& m = *in.material;
    TextureRef found;
    // A pointer, so that the caller's texture is used without copying the reference. If neither
    // source has one, found stays null and the mesh is drawn untextured.
    const TextureRef* texture = in.mainTexture != nullptr ? in.mainTexture : &found;
    // This name also selects the scale and offset. A texture passed in by the caller therefore
    // uses those of the first listed name.
    const char* textureName = m_options.textures.empty() ? "_MainTex" : m_options.textures[0];
    if (in.mainTexture == nullptr) {
      for (const char* name : m_options.textures) {
        if (TextureRef t = m.GetTexture(name)) { found = std::move(t); textureName = name; break; }
      }
    }
    const Values& values = ValuesOf(m, textureName);

    // A quad (every sprite) needs no buffer of its own; meshes share one.
    DrawVertex quad[4];
    // Reused between draws on the same thread to avoid allocating; its contents matter during one
    // Draw only.
    thread_local std::vector<DrawVertex> mesh;
    DrawVertex* verts = quad;
    if (in.vertexCount > 4) {
      mesh.resize(in.vertexCount);
      verts = mesh.data();
    }
    for (std::size_t i = 0; i < in.vertexCount; ++i) {
      DrawVertex& v = verts[i];
      v.position = in.vertices[i].position;
      v.color = in.vertices[i].color * values.tint;
      const Vec2 uv = in.vertices[i].uv;
      // Scale comes before offset: uv 0..1 with scale 4 and offset 0.5 becomes 0.5..4.5, which a
      // repeating texture splits into five pieces.
      v.uv = {uv.x * values.scale.x + values.offset.x, uv.y * values.scale.y + values.offset.y};
    }
    const Texture* drawn = texture->get();
    // The commands are given a raw pointer, so the list is handed the owning reference as well.
    if (drawn != nullptr) list.Retain(*texture);
    const bool repeat = m_options.forceRepeat || (drawn != nullptr && drawn->wrapMode() == TextureWrapMode::Repeat);
    Emit(in, verts, drawn, repeat, false, list);

    if (!m_options.whiten) return;
    // For an opaque texel and vertex, p = 0.25 takes a channel of 0.2 to 0.2 * 0.75 + 0.25 = 0.4.
    // At zero the second pass would change nothing and is skipped.
    const float p = std::clamp(values.colorPercent, 0.0f, 1.0f);
    if (p <= 0.0f) return;
    // The white silhouette at alpha p over the normal pass: lerp(colour, white, p) for opaque texels.
    for (std::size_t i = 0; i < in.vertexCount; ++i) verts[i].color = Color(1.0f, 1.0f, 1.0f, verts[i].color.a * p);
    // With no texture the mesh is itself the silhouette, so plain white geometry does the job.
    Emit(in, verts, drawn != nullptr ? &drawn->WhiteSilhouette() : nullptr, repeat, drawn != nullptr, list);
  }

private:
  /// What a draw reads from the material by name. Looking the names up costs more than the rest of a
  /// sprite's draw, and runs of sprites share one material: the last values read are kept while the
  /// shader, the material's instance and revision and the texture name stay the same.
  struct Values {
    const TintShader* shader = nullptr;
    int material = 0;
    std::uint64_t revision = 0;
    const char* textureName = nullptr;
    Vec2 scale, offset;
    Color tint;
    float colorPercent = 0.0f;
  };
  const Values& ValuesOf(const Material& m, const char* textureName) const {
    // One entry per thread, shared by all tint shaders, which is why the shader is part of the
    // key. The returned reference holds good until the next call on that thread.
    thread_local Values last;
    Values& v = last;
    // Names are compared by address, which is cheap; equal text at another address merely causes a
    // refill. The null shader of a fresh entry never matches.
    if (v.shader == this && v.textureName == textureName && v.material == m.instanceId() &&
        v.revision == m.revision())
      return v;
    v.shader = this;
    v.material = m.instanceId();
    v.revision = m.revision();
    v.textureName = textureName;
    v.scale = m.GetTextureScale(textureName);
    v.offset = m.GetTextureOffset(textureName);
    v.tint = m.GetColor(m_options.tint);
    // Just the alpha of the second colour counts: 0.8 and 0.5 give 0.4, and its red, green and
    // blue are ignored.
    if (m_options.tintAlpha != nullptr) v.tint.a *= m.GetColor(m_options.tintAlpha).a;
    v.colorPercent = m_options.whiten ? m.GetFloat("_ColorPercent") : 0.0f;
    return v;
  }

  Options m_options;
};

/// Darkness over its mesh except round soft-edged holes around viewport points: "Orvane/Holes".
class HolesShader final : public Shader {
public:
  static constexpr int MASK_WIDTH = 160;
  static constexpr int MASK_HEIGHT = 90;
  static constexpr float HOLE_RADIUS = 0.12f;   // viewport heights
  static constexpr float HOLE_SOFTNESS = 0.05f;

  HolesShader() : Shader("Orvane/Holes", MakeProps()) {}

  void Draw(const ShaderDrawInput& in, DrawList& list) const override {
    const Material& m = *in.material;
    const float alpha = std::clamp(m.GetFloat("_Alpha"), 0.0f, 1.0f);
    float aspect = m.GetFloat("_Aspect");
    // Written as a negated test so that NaN is caught along with zero and negative values.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
    // Room for the unnumbered hole and the ten in SLOTS. addHole does not check the bound, so a
    // longer SLOTS needs a larger array.
    Vec2 holes[11];
    int count = 0;
    auto addHole = [&](const char* name) {
      const Vec4 v = m.GetVector(name);
      // (-1, -1) marks an unused hole and matches the defaults in MakeProps. Both parts must be
      // exactly -1, so (-1, 0.5) is still a hole, centred off screen.
      if (v.x == -1.0f && v.y == -1.0f) return;
      if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
      holes[count++] = {v.x, v.y};
    };
    addHole("_HolePosition");
    static const char* const SLOTS[10] = {"_HolePosition0", "_HolePosition1", "_HolePosition2", "_HolePosition3",
                                          "_HolePosition4", "_HolePosition5", "_HolePosition6", "_HolePosition7",
                                          "_HolePosition8", "_HolePosition9"};
    for (const char* slot : SLOTS) addHole(slot);

    // Keyed by material, so two materials with different holes do not overwrite each other's mask.
    std::shared_ptr<Texture> mask = MaskFor(m.instanceId());
    thread_local std::vector<Color> pixels;
    pixels.resize(std::size_t(MASK_WIDTH) * MASK_HEIGHT);
    for (int y = 0; y < MASK_HEIGHT; ++y) {
      for (int x = 0; x < MASK_WIDTH; ++x) {
        // Sampled at the pixel's centre, in viewport units from 0 to 1.
        const Vec2 p{(float(x) + 0.5f) / MASK_WIDTH, (float(y) + 0.5f) / MASK_HEIGHT};
        float a = alpha;
        for (int h = 0; h < count; ++h) {
          // Scaling x by the aspect measures both axes in viewport heights and keeps holes round:
          // at 16:9 a radius of 0.12 spans 0.0675 of the width.
          const float dx = (p.x - holes[h].x) * aspect, dy = p.y - holes[h].y;
          const float d = std::sqrt(dx * dx + dy * dy);
          // Despite its name, open is 0 inside the hole and 1 in full darkness. At d = 0.145 it is
          // 0.025 / 0.05 = 0.5, giving half the alpha; from 0.17 outwards the hole has no effect.
          const float open = std::clamp((d - HOLE_RADIUS) / HOLE_SOFTNESS, 0.0f, 1.0f);
          // Taking the smallest value merges overlapping holes, so the soft edge of one never
          // darkens the inside of another.
          a = std::min(a, alpha * open);
        }
        pixels[std::size_t(y) * MASK_WIDTH + std::size_t(x)] = Color(0, 0, 0, a);
      }
    }
    mask->SetPixels(pixels);
    mask->Apply(false);
    mask->SetFilterMode(FilterMode::Bilinear);
    list.Retain(mask);
    // The mask covers the camera's viewport; the mesh's screen box (inside the viewport) shows its part.
    Vec2 lo = in.vertices[0].position, hi = lo;
    // Vertex 0 has already seeded the box, so the mesh must have at least one vertex.
    for (std::size_t i = 1; i < in.vertexCount; ++i) {
      lo = Min(lo, in.vertices[i].position);
      hi = Max(hi, in.vertices[i].position);
    }
    const Rect& v = in.viewport;
    lo = Max(lo, Vec2{v.x, v.y});
    hi = Min(hi, Vec2{v.x + v.width, v.y + v.height});
    // Rejects a box wholly outside the viewport, and a viewport without area before the divisions
    // below.
    if (hi.x <= lo.x || hi.y <= lo.y || v.width <= 0.0f || v.height <= 0.0f) return;
    // The box as a fraction of the viewport: with the viewport at x 100 and 800 wide, a box from
    // 300 to 700 gets u 0.25 and width 0.5.
    const Rect uv((lo.x - v.x) / v.width, (lo.y - v.y) / v.height, (hi.x - lo.x) / v.width, (hi.y - lo.y) / v.height);
    list.AddQuad(Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y), uv, Color::White(), mask.get(), BlendMode::Alpha, in.item,
                 false, true);
  }

private:
  static std::vector<ShaderProperty> MakeProps() {
    std::vector<ShaderProperty> p{FloatProp("_Alpha", 1.0f), FloatProp("_Aspect", 16.0f / 9.0f),
                                  VectorProp("_HolePosition", {-1, -1, 0, 0})};
    static const char* const SLOTS[10] = {"_HolePosition0", "_HolePosition1", "_HolePosition2", "_HolePosition3",
                                          "_HolePosition4", "_HolePosition5", "_HolePosition6", "_HolePosition7",
                                          "_HolePosition8", "_HolePosition9"};
    for (const char* s : SLOTS) p.push_back(VectorProp(s, {-1, -1, 0, 0}));
    return p;
  }
  std::shared_ptr<Texture> MaskFor(int materialId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Indexing adds an empty slot for a new id, which the null test then fills. The lock covers
    // this map, not the painting of the mask.
    auto& slot = m_masks[materialId];
    if (slot == nullptr) {
      slot = std::make_shared<Texture>(MASK_WIDTH, MASK_HEIGHT);
      slot->SetName("Orvane/Holes mask");
    }
    return slot;
  }
  // Mutable because Draw is const yet adds masks on demand.
  mutable std::mutex m_mutex;
  mutable std::unordered_map<int, std::shared_ptr<Texture>> m_masks;
};

struct ShaderTable {
  std::mutex mutex;
  // std::less<> lets Find search with a string_view without building a std::string.
  std::map<std::string, ShaderRef, std::less<>> byName;
  ShaderTable() {
    using O = TintShader::Options;
    Add(std::make_shared<TintShader>(
        "Sprites/Default",
        std::vector<ShaderProperty>{TextureProp("_MainTex"), ColorProp("_Color"), FloatProp("_ColorPercent")},
        O{{"_MainTex"}, "_Color", nullptr, true, false}));
    Add(std::make_shared<TintShader>("Bone/Default",
                                     std::vector<ShaderProperty>{TextureProp("_MainTex"), ColorProp("_Color"),
                                                                 ColorProp("_TintColor"), FloatProp("_ColorPercent")},
                                     O{{"_MainTex"}, "_Color", "_TintColor", true, false}));
    for (const char* name : {"Mobile/Transparent/Vertex Color", "OVK/Mobile/Transparent/Vertex Color"})
      Add(std::make_shared<TintShader>(name, std::vector<ShaderProperty>{TextureProp("_MainTex"), ColorProp("_Color")},
                                       O{{"_MainTex"}, "_Color", nullptr, false, false}));
    Add(std::make_shared<TintShader>(
        "OVK/Particles/Alpha Blended",
        std::vector<ShaderProperty>{TextureProp("_MainTex"), ColorProp("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f))},
        O{{"_MainTex"}, "_TintColor", nullptr, false, false}));
    // Repeat is forced here, so tiling does not depend on the wrap mode of the texture.
    Add(std::make_shared<TintShader>(
        "Lava/Tiled",
        std::vector<ShaderProperty>{TextureProp("_MainTex"), TextureProp("_lava"), TextureProp("_ground"),
                                    TextureProp("_dis"), TextureProp("_Lava"), TextureProp("_Ground")},
        O{{"_MainTex", "_lava", "_Lava"}, "_Color", nullptr, false, true}));
    Add(std::make_shared<HolesShader>());
  }
  // A shader with the same name replaces the earlier one. No lock is taken here: Register holds
  // it, and the constructor runs before the table can be reached.
  void Add(ShaderRef s) { byName[s->name()] = std::move(s); }
};

ShaderTable& Table() {
  // Built on the first call, and once even if threads race, so shaders can be looked up during
  // static initialisation too.
  static ShaderTable table;
  return table;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : m_name(std::move(name)), m_properties(std::move(properties)) {}

// The pointer refers into this shader's own list, so it must not outlive the shader; an unknown
// name gives null.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const ShaderProperty& p : m_properties)
    if (p.name == name) return &p;
  return nullptr;
}

ShaderRef Shader::Find(std::string_view name) {
  ShaderTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  auto it = t.byName.find(name);
  // The reference is copied while the lock is held, so the caller's shader lives on even if its
  // name is registered again.
  return it == t.byName.end() ? nullptr : it->second;
}

void Shader::Register(ShaderRef shader) {
  if (shader == nullptr) return;
  ShaderTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.Add(std::move(shader));
}

ShaderRef Shader::Default() {
  // Looked up once and kept, so registering another "Sprites/Default" after the first call does
  // not change the default.
  static const ShaderRef s = Find("Sprites/Default");
  return s;
}

}  // namespace engine
