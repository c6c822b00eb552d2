#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"

namespace engine {

class Component;
class Engine;
class Scene;
class SceneObject;
struct ComponentType;

/// Builds sleeping objects from the objects of a scene file ({"objects": [ ... ]}) or a template file
/// ({"object": { ... }}). An object:
///
///   {"id": 3, "name": "Hero", "active": true, "layer": 20, "tag": "Untagged", "persistent": false,
///    "transform": {"position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1]},
///    "components": [{"type": "Quib", "enabled": true, "fields": { ... }}], "children": [ ... ]}
///
/// rotation is Euler degrees (z, then x, then y); every member may be left out. A nested template
/// instance names its template and may change its root and fields below it:
///
///   {"id": 7, "template": "templates/enemies/Bombee.json", "name": ..., "transform": ..., "active": ...,
///    "overrides": [{"path": "Movement", "component": "Fsm", "fields": { ... }}], "children": [ ... ]}
///
/// Every object and component is made first; then fields are read, so a reference ({"ref": 3},
/// {"ref": 7, "path": "Art/Body"}) may name any object of the file. Problems are logged with the file and
/// the key path and skip only what is wrong: an unknown component type skips that component, a missing
/// template leaves an empty object in its place, an unresolved reference leaves the field null.
class SceneFileReader final : public ReferenceResolver {
public:
  /// Roots go into `scene` (null: the active scene). `ctx` names the file and carries the registry and
  /// the resource cache.
  SceneFileReader(Engine& engine, FieldReadContext& ctx, Scene* scene);

  /// Builds every object of the list at `key` ("objects") as roots, then reads their fields.
  std::vector<SceneObject*> ReadRoots(const nlohmann::json& objects, std::string_view key);
  /// Builds the one object at `key` ("object") as a root, then reads its fields; null when it is not an
  /// object.
  SceneObject* ReadRoot(const nlohmann::json& object, std::string_view key);

  /// Objects whose file asked for "persistent": true (roots only).
  const std::vector<SceneObject*>& PersistentRoots() const { return m_persistent; }

  SceneObject* FindObject(int id, std::string_view path) override;

private:
  struct PendingFields {
    Component* component;
    const ComponentType* type;
    const nlohmann::json* fields;
    std::string path;
  };
  struct PendingOverrides {
    SceneObject* instance;
    const nlohmann::json* overrides;
    std::string path;
  };

  /// Pass one at the current path: the object, its components (fields not yet read), its children.
  SceneObject* Build(const nlohmann::json& j, SceneObject* parent);
  SceneObject* BuildInstance(const nlohmann::json& j, SceneObject* parent);
  void ReadObjectMembers(const nlohmann::json& j, SceneObject& object, bool instance);
  void ReadTransform(const nlohmann::json& j, SceneObject& object);
  void AddComponents(const nlohmann::json& list, SceneObject& object);
  void BuildChildren(const nlohmann::json& list, SceneObject& object);
  /// Pass two: fields, then overrides of nested instances.
  void ReadPending();
  void ApplyOverrides(const PendingOverrides& pending);

  Engine& m_engine;
  FieldReadContext& m_ctx;
  Scene* m_scene;
  std::unordered_map<int, SceneObject*> m_ids;
  std::vector<PendingFields> m_fields;
  std::vector<PendingOverrides> m_overrides;
  std::vector<SceneObject*> m_persistent;
};

/// Reads the scene file `file` (named `source` in error lines, e.g. "data/scenes/title.json") into
/// `scene` as sleeping objects. False when the file is missing or not valid JSON (nothing is built);
/// problems inside a readable file are logged and return true. The roots the file marks persistent are
/// listed in `persistent` when given; the caller decides what that means (InstallSceneReader marks them).
bool ReadSceneFile(Engine& engine, Scene& scene, const std::filesystem::path& file, const std::string& source,
                   std::vector<SceneObject*>* persistent = nullptr);

/// Makes `engine`'s SceneManager build scenes from data/scenes/<name>.json of the content folder; the roots
/// those files mark persistent move to the persistent scene at once and wake with the scene.
void InstallSceneReader(Engine& engine);

}  // namespace engine
