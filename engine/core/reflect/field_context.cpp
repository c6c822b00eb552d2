/*
 * Carries the state that reading, writing and copying fields share: the key path and problem
 * counts, fallbacks to the current registry, cache and engine, and the source-to-copy map. Scope
 * objects lengthen m_path and cut it back to the saved length when destroyed, so they must end in
 * reverse order of creation.
 */
#include "engine/core/reflect/field_context.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {

FieldReadContext::FieldReadContext(std::string source, const TypeRegistry* registry, ResourceCache* assets)
    : m_source(std::move(source)), m_registry(registry), m_assets(assets) {}

// Only counts and logs; control returns to the caller, which must itself stop or leave the field
// unset.
void FieldReadContext::Fail(std::string_view message) {
  ++m_errors;
  Log::Error(m_source + ": " + (m_path.empty() ? "" : m_path + ": ") + std::string(message));
}

void FieldReadContext::Warn(std::string_view message) {
  ++m_warnings;
  Log::Warning(m_source + ": " + (m_path.empty() ? "" : m_path + ": ") + std::string(message));
}

void FieldReadContext::FailFile(std::string_view message) {
  ++m_errors;
  Log::Error(m_source + ": " + std::string(message));
}

// The length is saved before anything is appended. Under "objects[2]" the key "name" gives
// "objects[2].name"; on an empty path it gives just "name".
FieldReadContext::Scope::Scope(FieldReadContext& ctx, std::string_view key) : m_ctx(ctx), m_length(ctx.m_path.size()) {
  if (!ctx.m_path.empty()) ctx.m_path += '.';
  ctx.m_path += key;
}

FieldReadContext::Scope::Scope(FieldReadContext& ctx, std::size_t index) : m_ctx(ctx), m_length(ctx.m_path.size()) {
  ctx.m_path += '[';
  ctx.m_path += std::to_string(index);
  ctx.m_path += ']';
}

// Resolved on each call, so a context built without a registry follows whichever one is current at
// that moment.
const TypeRegistry* FieldReadContext::Registry() const {
  return m_registry != nullptr ? m_registry : TypeRegistry::Current();
}

ResourceCache* FieldReadContext::Assets() const {
  return m_assets != nullptr ? m_assets : ResourceCache::Current();
}

// A lookup that was set has the last word: its -1 is not retried against the project settings.
int FieldReadContext::LayerByName(std::string_view name) const {
  if (m_layerByName) return m_layerByName(name);
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->Service<ProjectSettings>().LayerFromName(name) : -1;
}

FieldWriteContext::FieldWriteContext(const TypeRegistry* registry, const ReferenceNamer* names)
    : m_registry(registry), m_names(names) {}

const TypeRegistry* FieldWriteContext::Registry() const {
  return m_registry != nullptr ? m_registry : TypeRegistry::Current();
}

void FieldWriteContext::Warn(std::string_view message) {
  Log::Warning(std::string(message));
}

// Map takes references, so null is never a key and a null source comes back as null. The cast is
// valid because the SceneObject overload of Map stored that same pointer type.
SceneObject* FieldCopyContext::Remap(SceneObject* source) const {
  auto it = m_map.find(source);
  return it == m_map.end() ? source : static_cast<SceneObject*>(it->second);
}

SceneObject* FieldCopyContext::Find(const SceneObject& source) const {
  auto it = m_map.find(&source);
  return it == m_map.end() ? nullptr : static_cast<SceneObject*>(it->second);
}

Component* FieldCopyContext::Remap(Component* source) const {
  auto it = m_map.find(source);
  return it == m_map.end() ? source : static_cast<Component*>(it->second);
}

}  // namespace engine
