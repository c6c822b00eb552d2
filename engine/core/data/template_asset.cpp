#include "engine/core/data/template_asset.h"

#include "engine/core/data/scene_file_reader.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {

namespace {

/// The scene record that holds every template prototype of an Engine. It is never loaded, so nothing in
/// it runs or is found by scene-wide searches.
struct TemplateShelf {
  Scene* scene = nullptr;
};

Scene& Shelf(Engine& engine) {
  TemplateShelf& shelf = engine.Service<TemplateShelf>();
  if (shelf.scene == nullptr) shelf.scene = &engine.Scenes().NewScene("(templates)", -1);
  return *shelf.scene;
}

// {"object": { ... }}: invalid JSON or a missing root gives nothing; problems inside are logged.
std::shared_ptr<Asset> LoadTemplate(const std::filesystem::path& file, const std::string& path, ResourceCache& cache) {
  FieldReadContext ctx("data/" + path, cache.Registry(), &cache);
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) {
    ctx.FailFile("templates are built in a running engine; none is alive");
    return nullptr;
  }
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  std::optional<nlohmann::json> json = ParseJsonText(*text, ctx);
  if (!json) return nullptr;
  if (!json->is_object() || !json->contains("object")) {
    ctx.FailFile("expected {\"object\": { ... }} with the template's root, got " + JsonSnippet(*json));
    return nullptr;
  }
  SceneFileReader reader(*engine, ctx, &Shelf(*engine));
  SceneObject* root = nullptr;
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it.key() == "object") {
      root = reader.ReadRoot(*it, "object");
    } else {
      FieldReadContext::Scope scope(ctx, it.key());
      ctx.Warn("unknown member; ignored");
    }
  }
  if (root == nullptr) return nullptr;
  return std::make_shared<TemplateAsset>(Ref<SceneObject>(root), !reader.PersistentRoots().empty());
}

}  // namespace

TemplateAsset::~TemplateAsset() {
  // Null once the Engine has destroyed its objects (the cache may outlive them).
  if (SceneObject* root = m_root.Get()) DestroyNow(root);
}

const AssetType& TemplateAsset::Kind() {
  static const AssetType type{"template", {".json"}, &LoadTemplate};
  return type;
}

}  // namespace engine
