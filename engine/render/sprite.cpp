/*
 * Turns rectangles of a texture into drawable sprites, either one at a time from code or as the
 * named frames of a JSON sheet. Sheets come in through the resource cache, which reaches Parse by
 * way of LoadSheetFile, the loader registered in Kind. Find splits a reference into sheet path and
 * frame name and looks the frame up in the loaded sheet. A frame copies the sheet's texture and
 * scale while it is parsed, so a sprite needs nothing from its sheet afterwards.
 */
#include "engine/render/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {
namespace {

// `path` travels twice: with "data/" in front it labels messages, and bare it becomes the first
// half of each frame's reference, the form Find accepts.
std::shared_ptr<Asset> LoadSheetFile(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return SpriteSheet::Parse(*text, "data/" + path, path);
}

// Succeeds only when the array has exactly `count` entries, all numeric. A failure part way leaves
// earlier entries written to `out`, so callers read into a scratch array and copy on success.
bool ReadNumbers(const nlohmann::json& j, float* out, std::size_t count, FieldReadContext& ctx) {
  if (!j.is_array() || j.size() != count) {
    ctx.Fail("expected an array of " + std::to_string(count) + " numbers");
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) {
      ctx.Fail("expected numbers");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

SpriteRef Sprite::Create(TextureRef texture, Rect pixelRect, Vec2 pivot, float pixelsPerUnit, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->m_texture = std::move(texture);
  s->m_rect = pixelRect;
  s->m_pivot = pivot;
  // The scale is a divisor in localBounds, so zero, negative and NaN values all fall back to 32.
  s->m_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 32.0f;
  s->m_name = std::move(name);
  // The reference is the bare name without a '#', so Find cannot resolve a sprite made here.
  s->m_reference = s->m_name;
  return s;
}

SpriteRef Sprite::Find(std::string_view reference) {
  // The first '#' splits the reference, so a sheet path cannot contain one, while a frame name
  // may.
  const auto hash = reference.find('#');
  if (hash == std::string_view::npos) {
    Log::Error("sprite \"" + std::string(reference) + "\": expected \"<sheet path>#<frame>\"");
    return nullptr;
  }
  std::shared_ptr<SpriteSheet> sheet = SpriteSheet::LoadFile(reference.substr(0, hash));
  if (sheet == nullptr) return nullptr;
  SpriteRef frame = sheet->Frame(reference.substr(hash + 1));
  if (frame == nullptr)
    Log::Error("data/" + sheet->Path() + ": no frame \"" + std::string(reference.substr(hash + 1)) + "\"");
  return frame;
}

// The pivot is a fraction of the size, so it shifts the minimum corner. A 64 x 32 rectangle at 32
// pixels per unit with pivot (0.5, 0) is 2 x 1 units, from (-1, 0) to (1, 1).
Bounds Sprite::localBounds() const {
  const float w = m_rect.width / m_pixelsPerUnit, h = m_rect.height / m_pixelsPerUnit;
  const Vec3 min{-m_pivot.x * w, -m_pivot.y * h, 0.0f};
  return Bounds::FromMinMax(min, min + Vec3{w, h, 0.0f});
}

// Pixel rectangle and uv both start at the bottom left, so dividing is enough and no row flip is
// needed. In a 128 x 64 texture, the rectangle (32, 0, 32, 64) gives uv (0.25, 0, 0.25, 1).
Rect Sprite::uvRect() const {
  if (m_texture == nullptr) return Rect(0, 0, 1, 1);
  const float tw = float(m_texture->width()), th = float(m_texture->height());
  return Rect(m_rect.x / tw, m_rect.y / th, m_rect.width / tw, m_rect.height / th);
}

const AssetType& SpriteSheet::Kind() {
  static const AssetType type{"sprite sheet", {".json"}, &LoadSheetFile};
  return type;
}

std::shared_ptr<SpriteSheet> SpriteSheet::LoadFile(std::string_view dataPath) {
  ResourceCache* cache = ResourceCache::Current();
  if (cache == nullptr) return nullptr;
  return cache->LoadFile<SpriteSheet>(dataPath).Shared();
}

SpriteRef SpriteSheet::Frame(std::string_view name) const {
  // The map's transparent comparator lets a string_view be looked up without building a string.
  auto it = m_frames.find(name);
  return it == m_frames.end() ? nullptr : it->second;
}

// Does not return null: unusable JSON gives an empty sheet, and a bad entry costs only itself or
// its frame.
std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view text, const std::string& source,
                                                const std::string& path) {
  auto sheet = std::make_shared<SpriteSheet>();
  FieldReadContext ctx(source);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  if (!json.has_value()) return sheet;
  if (!json->is_object()) {
    ctx.FailFile("expected a JSON object");
    return sheet;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it.key() != "texture" && it.key() != "pixelsPerUnit" && it.key() != "frames") {
      FieldReadContext::Scope scope(ctx, it.key());
      ctx.Fail("unknown key; ignored");
    }
  }
  // Texture and scale have to be read before the frames, because each frame copies both from the
  // sheet as it is built.
  if (auto it = json->find("texture"); it != json->end()) {
    FieldReadContext::Scope scope(ctx, "texture");
    if (!it->is_string()) ctx.Fail("expected a texture path");
    else if ((sheet->m_texture = Texture::LoadFile(it->get<std::string>())) == nullptr)
      ctx.Fail("texture \"" + it->get<std::string>() + "\" not found; frames show placeholders");
  }
  if (auto it = json->find("pixelsPerUnit"); it != json->end()) {
    FieldReadContext::Scope scope(ctx, "pixelsPerUnit");
    if (!it->is_number() || !(it->get<float>() > 0.0f)) ctx.Fail("expected a positive number; using 32");
    else sheet->m_pixelsPerUnit = it->get<float>();
  }
  if (auto it = json->find("frames"); it != json->end()) {
    FieldReadContext::Scope scope(ctx, "frames");
    if (!it->is_object()) {
      ctx.Fail("expected an object of frames");
    } else {
      for (auto f = it->begin(); f != it->end(); ++f) {
        FieldReadContext::Scope frameScope(ctx, f.key());
        if (!f->is_object()) {
          ctx.Fail("expected a frame object");
          continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->m_name = f.key();
        sprite->m_reference = path + "#" + f.key();
        sprite->m_texture = sheet->m_texture;
        sprite->m_pixelsPerUnit = sheet->m_pixelsPerUnit;
        bool ok = true;
        for (auto k = f->begin(); k != f->end(); ++k) {
          FieldReadContext::Scope keyScope(ctx, k.key());
          // Sized for the longest value, four numbers; a pivot uses the first two.
          float v[4] = {0, 0, 0, 0};
          if (k.key() == "rect") {
            // A bad rectangle drops the frame, whereas a bad pivot or border is reported and the
            // sprite keeps its default.
            if (ReadNumbers(*k, v, 4, ctx)) sprite->m_rect = Rect(v[0], v[1], v[2], v[3]);
            else ok = false;
          } else if (k.key() == "pivot") {
            if (ReadNumbers(*k, v, 2, ctx)) sprite->m_pivot = Vec2(v[0], v[1]);
          } else if (k.key() == "border") {
            if (ReadNumbers(*k, v, 4, ctx)) sprite->m_border = Vec4(v[0], v[1], v[2], v[3]);
          } else {
            ctx.Fail("unknown key; ignored");
          }
        }
        // Checked once the key loop is done, so the message is scoped to the frame and not to one
        // of its keys.
        if (f->find("rect") == f->end()) {
          ctx.Fail("a frame needs \"rect\"; frame skipped");
          ok = false;
        }
        if (ok) sheet->m_frames.emplace(f.key(), std::move(sprite));
      }
    }
  }
  return sheet;
}

}  // namespace engine
