/*
 * Holds named shader values in memory and builds materials from JSON files. A load by path goes
 * through the resource cache to LoadMaterialFile, whose Parse creates the material and fills it
 * through the same setters that code uses. The setters share Slot, which finds or adds the entry
 * for a name and counts the write; getters read that entry and, for numbers, fall back to the
 * shader's default. The shader pointer is kept non-null by the constructor and SetShader, so other
 * methods use it unchecked.
 */
#include "engine/render/material.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/resources/resources.h"
#include "engine/render/material_asset.h"

namespace engine {
namespace {

// Atomic, so materials made on different threads still get different ids.
std::atomic<int> s_nextInstanceId{1};
std::atomic<int> s_live{0};

// Accepts min to max numbers, and `out` needs room for max. Entries past the array's end keep what
// the caller put there, which is how short arrays get their defaults. After a failure `out` may be
// partly written, so callers use it only on true.
bool ReadFloats(const nlohmann::json& j, float* out, std::size_t min, std::size_t max, FieldReadContext& ctx) {
  if (!j.is_array() || j.size() < min || j.size() > max) {
    ctx.Fail("expected an array of " + std::to_string(min) + " to " + std::to_string(max) + " numbers");
    return false;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      ctx.Fail("expected numbers");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

std::shared_ptr<Asset> LoadMaterialFile(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  const std::optional<std::string> text = ReadAssetFile(file, path);
  // Only an unreadable file gives null here. Broken JSON still yields a material, because Parse
  // falls back to the default shader.
  if (!text) return nullptr;
  auto asset = std::make_shared<MaterialAsset>();
  asset->material = MaterialAsset::Parse(*text, "data/" + path);
  asset->material->SetPath(path);
  return asset;
}

}  // namespace

const AssetType& MaterialAsset::Kind() {
  // A function-local static gives one AssetType object, made on first use, so the returned
  // reference stays valid.
  static const AssetType type{"material", {".json"}, &LoadMaterialFile};
  return type;
}

MaterialRef MaterialAsset::Parse(std::string_view text, const std::string& source) {
  FieldReadContext ctx(source);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  ShaderRef shader = Shader::Default();
  std::string name = source;
  // The name is the file name without its folder and last extension:
  // "data/resources/Materials/Water.json" becomes "Water".
  if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  if (!json.has_value()) return Material::Create(shader, name);
  if (!json->is_object()) {
    ctx.FailFile("expected a JSON object; using the default shader");
    return Material::Create(shader, name);
  }
  // Looked up ahead of the other keys because the material is created with its shader, and the
  // loop below visits keys in the container's order, not by importance.
  if (auto it = json->find("shader"); it != json->end()) {
    FieldReadContext::Scope scope(ctx, "shader");
    if (!it->is_string()) {
      ctx.Fail("expected a shader name");
    } else if (ShaderRef found = Shader::Find(it->get<std::string>())) {
      shader = std::move(found);
    } else {
      ctx.Fail("unknown shader \"" + it->get<std::string>() + "\"; using \"Sprites/Default\"");
    }
  }
  MaterialRef m = Material::Create(shader, name);
  for (auto it = json->begin(); it != json->end(); ++it) {
    const std::string& key = it.key();
    // Already handled above; without this it would be reported as unknown.
    if (key == "shader") continue;
    FieldReadContext::Scope scope(ctx, key);
    const bool known = key == "colors" || key == "floats" || key == "vectors" || key == "textures" ||
                       key == "offsets" || key == "scales";
    if (!known) {
      ctx.Fail("unknown key; ignored");
      continue;
    }
    if (!it->is_object()) {
      ctx.Fail("expected an object of property names");
      continue;
    }
    // Property names are not checked against the shader, so a value it does not declare is still
    // stored. A bad entry is reported and skipped while its neighbours are read.
    for (auto p = it->begin(); p != it->end(); ++p) {
      FieldReadContext::Scope inner(ctx, p.key());
      const nlohmann::json& v = p.value();
      float f[4] = {0, 0, 0, 1};
      if (key == "colors") {
        // Three numbers mean an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        if (ReadFloats(v, f, 3, 4, ctx)) m->SetColor(p.key(), Color(f[0], f[1], f[2], v.size() == 4 ? f[3] : 1.0f));
      } else if (key == "floats") {
        if (!v.is_number()) ctx.Fail("expected a number");
        else m->SetFloat(p.key(), v.get<float>());
      } else if (key == "vectors") {
        // Missing vector parts are zero, the fourth included, unlike a colour's alpha: [1, 2]
        // becomes (1, 2, 0, 0).
        f[3] = 0.0f;
        if (ReadFloats(v, f, 2, 4, ctx)) m->SetVector(p.key(), Vec4(f[0], f[1], f[2], f[3]));
      } else if (key == "textures") {
        // An explicit null is allowed and leaves the property unset without a message.
        if (v.is_null()) continue;
        if (!v.is_string()) {
          ctx.Fail("expected a texture path");
          continue;
        }
        TextureRef t = Texture::LoadFile(v.get<std::string>());
        if (t == nullptr) ctx.Fail("texture \"" + v.get<std::string>() + "\" not found; none used");
        // Runs for a texture that was not found too, storing null under the name.
        m->SetTexture(p.key(), std::move(t));
      } else if (key == "offsets") {
        if (ReadFloats(v, f, 2, 2, ctx)) m->SetTextureOffset(p.key(), Vec2(f[0], f[1]));
      } else if (ReadFloats(v, f, 2, 2, ctx)) {
        m->SetTextureScale(p.key(), Vec2(f[0], f[1]));
      }
    }
  }
  return m;
}

// A null shader is replaced right away, which lets later code dereference m_shader freely.
Material::Material(ShaderRef shader, std::string name)
    : m_shader(shader != nullptr ? std::move(shader) : Shader::Default()),
      m_name(std::move(name)),
      m_instanceId(s_nextInstanceId++) {
  ++s_live;
}

// The revision is not copied and starts at 0 again; the fresh id keeps the pair of id and revision
// distinct from the source's. Textures and shader are shared with the source, not duplicated.
Material::Material(const Material& other)
    : m_shader(other.m_shader), m_name(other.m_name), m_instanceId(s_nextInstanceId++), m_values(other.m_values) {
  // The copy counts as well, or the destructor would take off more than was added.
  ++s_live;
}

Material::~Material() { --s_live; }

int Material::LiveCount() { return s_live.load(); }

MaterialRef Material::Create(ShaderRef shader, std::string name) {
  return std::make_shared<Material>(std::move(shader), std::move(name));
}

MaterialRef Material::Load(std::string_view resourcePath) {
  AssetRef<MaterialAsset> asset = Resources::Load<MaterialAsset>(resourcePath);
  return asset ? asset->material : nullptr;
}

MaterialRef Material::LoadFile(std::string_view dataPath) {
  ResourceCache* cache = ResourceCache::Current();
  // Without a current cache there is nothing to load through, so the result is null.
  if (cache == nullptr) return nullptr;
  AssetRef<MaterialAsset> asset = cache->LoadFile<MaterialAsset>(dataPath);
  return asset ? asset->material : nullptr;
}

void Material::SetShader(ShaderRef shader) {
  if (shader == nullptr) {
    Log::Warning("material '" + m_name + "': no shader given; keeping \"" + m_shader->name() + "\"");
    return;
  }
  m_shader = std::move(shader);
  // Counted by hand because a shader change does not pass through Slot.
  ++m_revision;
}

bool Material::HasProperty(std::string_view name) const { return m_shader->HasProperty(name); }

const Material::Value* Material::Find(std::string_view name) const {
  for (const Value& v : m_values)
    if (v.name == name) return &v;
  return nullptr;
}

// Finds the entry by name alone, so SetTexture and SetTextureOffset on "_MainTex" fill the same
// one. The type is stored only when the entry is made. The returned reference must be used before
// the next Slot call, since adding an entry can move the others.
Material::Value& Material::Slot(std::string_view name, ShaderPropertyType type) {
  ++m_revision;   // every write comes through here
  for (Value& v : m_values)
    if (v.name == name) return v;
  Value v;
  v.name = std::string(name);
  v.type = type;
  m_values.push_back(std::move(v));
  return m_values.back();
}

// An undeclared name gives zeros.
Vec4 Material::DefaultOf(std::string_view name) const {
  const ShaderProperty* p = m_shader->FindProperty(name);
  return p != nullptr ? p->defaultValue : Vec4{};
}

Color Material::GetColor(std::string_view name) const {
  const Value* v = Find(name);
  // An entry can exist with only a texture, offset or scale written. hasValue tells that apart
  // from a written number, so such an entry still reads the shader's default and not its own
  // zeros.
  const Vec4 c = (v != nullptr && v->hasValue) ? v->value : DefaultOf(name);
  if (v == nullptr && m_shader->FindProperty(name) == nullptr) return Color::Clear();
  return Color(c.x, c.y, c.z, c.w);
}

void Material::SetColor(std::string_view name, Color value) {
  Value& v = Slot(name, ShaderPropertyType::Color);
  v.value = Vec4(value.r, value.g, value.b, value.a);
  v.hasValue = true;
}

float Material::GetFloat(std::string_view name) const {
  const Value* v = Find(name);
  return (v != nullptr && v->hasValue) ? v->value.x : DefaultOf(name).x;
}

void Material::SetFloat(std::string_view name, float value) {
  Value& v = Slot(name, ShaderPropertyType::Float);
  // A float lives in x with the rest zero, so GetVector after SetFloat(name, 2) returns (2, 0, 0,
  // 0).
  v.value = Vec4(value, 0, 0, 0);
  v.hasValue = true;
}

Vec4 Material::GetVector(std::string_view name) const {
  const Value* v = Find(name);
  return (v != nullptr && v->hasValue) ? v->value : DefaultOf(name);
}

void Material::SetVector(std::string_view name, Vec4 value) {
  Value& v = Slot(name, ShaderPropertyType::Vector);
  v.value = value;
  v.hasValue = true;
}

TextureRef Material::GetTexture(std::string_view name) const {
  const Value* v = Find(name);
  // Null means no texture was set or null was stored; the shader's defaults are not consulted.
  return v != nullptr ? v->texture : nullptr;
}

void Material::SetTexture(std::string_view name, TextureRef texture) {
  // Leaves hasValue alone, so setting a texture does not hide the default number of the same name.
  Slot(name, ShaderPropertyType::Texture).texture = std::move(texture);
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
  const Value* v = Find(name);
  return v != nullptr ? v->offset : Vec2{0.0f, 0.0f};
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) {
  Slot(name, ShaderPropertyType::Texture).offset = offset;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
  const Value* v = Find(name);
  // An unset scale is 1, not 0, so the texture keeps its size; an entry made by another setter
  // starts with the same value.
  return v != nullptr ? v->scale : Vec2{1.0f, 1.0f};
}

void Material::SetTextureScale(std::string_view name, Vec2 scale) {
  Slot(name, ShaderPropertyType::Texture).scale = scale;
}

}  // namespace engine
