/*
 * Turns object trees into one JSON document in two passes. The first walks the roots and numbers
 * their objects; the second writes the objects recursively, and references look those numbers up
 * through the shared FieldWriteContext. Numbering has to finish for all roots before the first
 * field is written, because a field may point to an object later in the walk or under another
 * root.
 */
#include "engine/core/data/scene_file_writer.h"

#include <unordered_map>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_kinds.h"
#include "engine/core/reflect/json_field_writer.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"

namespace engine {

namespace {

class Ids final : public ReferenceNamer {
public:
  void Assign(const SceneObject& o) {
    // The size is read before the insert, so the first object gets 1 and the next 2. An object met
    // twice keeps its first id, since emplace does not overwrite.
    m_ids.emplace(&o, int(m_ids.size()) + 1);
    const Transform& t = o.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) Assign(t.Child(i).Object());
  }
  int IdOf(const SceneObject& object) const override {
    const auto it = m_ids.find(&object);
    return it == m_ids.end() ? -1 : it->second;
  }

private:
  std::unordered_map<const SceneObject*, int> m_ids;
};

nlohmann::json WriteObject(const SceneObject& o, const Ids& ids, FieldWriteContext& ctx, const TypeRegistry* registry) {
  const Transform& t = o.GetTransform();
  nlohmann::json out = {
      {"id", ids.IdOf(o)},
      {"name", o.Name()},
      {"active", o.ActiveSelf()},
      {"layer", o.Layer()},
      {"tag", o.Tag()},
      {"transform",
       {{"position", FieldTraits<Vec3>::Write(t.LocalPosition(), ctx)},
        {"rotation", FieldTraits<Vec3>::Write(t.LocalEulerAngles(), ctx)},
        {"scale", FieldTraits<Vec3>::Write(t.LocalScale(), ctx)}}},
  };
  nlohmann::json components = nlohmann::json::array();
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    // typeid looks through the reference to the component's real class. With no registry at all,
    // every component ends in the warning below.
    const ComponentType* type = registry != nullptr ? registry->FindComponent(typeid(c)) : nullptr;
    if (type == nullptr) {
      Log::Warning("WriteSceneFile: " + SimpleTypeNameOf(c) + " on '" + o.Name() + "' is not registered; left out");
      continue;
    }
    JsonFieldWriter writer(ctx);
    // A type without a field function still gets an entry, so its presence and enabled flag are
    // kept.
    if (type->fields != nullptr) type->fields(c, writer);
    components.push_back({{"type", type->name}, {"enabled", c.IsEnabled()}, {"fields", std::move(writer.Result())}});
  }
  out["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) children.push_back(WriteObject(t.Child(i).Object(), ids, ctx, registry));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

nlohmann::json WriteSceneFile(const std::vector<const SceneObject*>& roots, const TypeRegistry* registry) {
  if (registry == nullptr) registry = TypeRegistry::Current();
  Ids ids;
  for (const SceneObject* r : roots) ids.Assign(*r);
  FieldWriteContext ctx(registry, &ids);
  nlohmann::json objects = nlohmann::json::array();
  for (const SceneObject* r : roots) objects.push_back(WriteObject(*r, ids, ctx, registry));
  return {{"objects", std::move(objects)}};
}

}  // namespace engine
