/*
 * Builds sprite clip libraries from JSON. ReadRecord first fills plain records from the parsed
 * text, and Parse then checks them clip by clip, resolving frame names to sprites of the one
 * shared sheet. Faulty clips are reported through the read context and left out while the others
 * load; the default clip is checked last, against the clips that were kept.
 */
#include "engine/sprite/sprite_clip_library.h"

#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {
namespace {

struct ClipRecord {
  std::string name;
  // Stays 0 when the file gives no fps, which makes Parse drop the clip.
  float fps = 0.0f;
  SpriteClipWrap wrap = SpriteClipWrap::Loop;
  std::vector<std::string> frames;

  void Fields(FieldSink& f) {
    f.Add("name", name);
    f.Add("fps", fps);
    f.Add("wrap", wrap);
    f.Add("frames", frames);
  }
};

struct LibraryRecord {
  AssetRef<SpriteSheet> sheet;
  std::string defaultClip;
  std::vector<ClipRecord> clips;

  void Fields(FieldSink& f) {
    f.Add("sheet", sheet);
    f.Add("default", defaultClip);
    f.Add("clips", clips);
  }
};

std::shared_ptr<Asset> LoadLibraryFile(const std::filesystem::path& file, const std::string& path, ResourceCache& cache) {
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return SpriteClipLibrary::Parse(*text, "data/" + path, &cache);
}

}  // namespace

const AssetType& SpriteClipLibrary::Kind() {
  static const AssetType type{"sprite clip library", {".json"}, &LoadLibraryFile};
  return type;
}

const SpriteClip* SpriteClipLibrary::Find(std::string_view name) const {
  for (const SpriteClip& clip : m_clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

std::shared_ptr<SpriteClipLibrary> SpriteClipLibrary::Parse(std::string_view text, const std::string& source,
                                                            ResourceCache* cache) {
  auto library = std::make_shared<SpriteClipLibrary>();
  FieldReadContext ctx(source, cache != nullptr ? cache->Registry() : nullptr, cache);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  LibraryRecord record;
  // Callers get an empty library, not null, when the text cannot be read.
  if (!json.has_value() || !ReadRecord(*json, record, ctx)) return library;
  library->m_sheet = record.sheet.Shared();
  library->m_default = record.defaultClip;

  FieldReadContext::Scope clipsScope(ctx, "clips");
  for (std::size_t c = 0; c < record.clips.size(); ++c) {
    ClipRecord& r = record.clips[c];
    FieldReadContext::Scope clipScope(ctx, c);
    const std::string clipName = "clip \"" + r.name + "\"";
    if (r.frames.empty() || !(r.fps > 0.0f)) {
      ctx.Fail(clipName + (r.frames.empty() ? " has no frames" : " needs fps above 0") + "; clip dropped");
      continue;
    }
    // Only kept clips count, so a name whose first clip was dropped above is still free.
    if (library->Find(r.name) != nullptr) {
      ctx.Fail(clipName + " is named twice; the first is kept");
      continue;
    }
    SpriteClip clip;
    clip.name = r.name;
    clip.fps = r.fps;
    clip.wrap = r.wrap;
    for (std::size_t f = 0; f < r.frames.size(); ++f) {
      // Without a sheet each frame becomes null with no error of its own; the report below needs a
      // sheet to compare with.
      SpriteRef sprite = library->m_sheet != nullptr ? library->m_sheet->Frame(r.frames[f]) : nullptr;
      if (sprite == nullptr && library->m_sheet != nullptr) {
        FieldReadContext::Scope framesScope(ctx, "frames");
        FieldReadContext::Scope frameScope(ctx, f);
        ctx.Fail(clipName + ": the sheet has no frame \"" + r.frames[f] + "\"; it shows a placeholder");
      }
      // Null is stored as well, to keep frames and frameNames matched index for index: three names
      // with the second unknown give three entries, null at 1.
      clip.frames.push_back(std::move(sprite));
    }
    // Moved only after the loop, which still reads r.frames.
    clip.frameNames = std::move(r.frames);
    library->m_clips.push_back(std::move(clip));
  }
  if (!library->m_default.empty() && library->Find(library->m_default) == nullptr) {
    FieldReadContext::AtPath at(ctx, "default");
    ctx.Fail("no clip \"" + library->m_default + "\"; the library has no default clip");
    // With an empty default, SpriteAnimator::Play() warns and returns unless the animator names a
    // clip of its own.
    library->m_default.clear();
  }
  return library;
}

}  // namespace engine
