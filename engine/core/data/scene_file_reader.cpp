/*
 * Builds sleeping objects from parsed scene or template JSON in two passes. Build and its helpers
 * create objects and components depth first, record ids, and queue the fields and overrides blocks
 * with their key paths. ReadPending then works through the queues, so a reference can resolve
 * through FindObject to an object further down the file. The queues point into the JSON document,
 * which must stay alive and unchanged until ReadRoots or ReadRoot returns. ReadSceneFile runs this
 * for a file on disk, and InstallSceneReader makes that the engine's way to build scenes.
 */
#include "engine/core/data/scene_file_reader.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/data/object_copier.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_kinds.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {

namespace {

// Only reports the mismatch; the caller decides what to skip.
void Expected(FieldReadContext& ctx, const char* what, const nlohmann::json& j) {
  ctx.Fail(std::string("expected ") + what + ", got " + JsonSnippet(j));
}

// The last path part without its extension: "templates/enemies/Bombee.json" has its last slash at
// 17 and its dot at 24, which gives "Bombee". A dot before the last slash belongs to a folder, so
// "v1.2/Hero" gives "Hero".
std::string FileStem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  return path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

}  // namespace

SceneFileReader::SceneFileReader(Engine& engine, FieldReadContext& ctx, Scene* scene)
    : m_engine(engine), m_ctx(ctx), m_scene(scene) {
  // References read through the context come back to FindObject, so this reader must live as long
  // as fields are being read with it.
  m_ctx.SetReferences(this);
}

std::vector<SceneObject*> SceneFileReader::ReadRoots(const nlohmann::json& objects, std::string_view key) {
  std::vector<SceneObject*> roots;
  {
    // The scope closes before ReadPending, because queued entries carry their full key path and
    // restore it themselves.
    FieldReadContext::Scope scope(m_ctx, key);
    if (!objects.is_array()) {
      Expected(m_ctx, "a list of objects", objects);
      return roots;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
      FieldReadContext::Scope item(m_ctx, i);
      // An entry that is not an object is logged and left out, so positions in the result can
      // differ from positions in the list.
      if (SceneObject* o = Build(objects[i], nullptr)) roots.push_back(o);
    }
  }
  ReadPending();
  return roots;
}

SceneObject* SceneFileReader::ReadRoot(const nlohmann::json& object, std::string_view key) {
  SceneObject* root = nullptr;
  {
    FieldReadContext::Scope scope(m_ctx, key);
    root = Build(object, nullptr);
  }
  ReadPending();
  return root;
}

SceneObject* SceneFileReader::FindObject(int id, std::string_view path) {
  const auto it = m_ids.find(id);
  if (it == m_ids.end()) return nullptr;
  // An id leads to the object itself, and a path goes on from there: {"ref": 7, "path":
  // "Art/Body"} looks for the child "Art/Body" below object 7.
  return path.empty() ? it->second : it->second->FindChild(path);
}

SceneObject* SceneFileReader::Build(const nlohmann::json& j, SceneObject* parent) {
  if (!j.is_object()) {
    Expected(m_ctx, "an object", j);
    return nullptr;
  }
  if (j.contains("template")) return BuildInstance(j, parent);
  // A name of the wrong type is passed over quietly here; ReadObjectMembers meets the same member
  // again and logs it.
  std::string name = "Object";
  if (const auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  // Only a root needs a scene; a child goes where its parent is.
  SceneObject& o = m_engine.CreateObjectAsleep(std::move(name), parent, parent == nullptr ? m_scene : nullptr);
  ReadObjectMembers(j, o, false);
  return &o;
}

SceneObject* SceneFileReader::BuildInstance(const nlohmann::json& j, SceneObject* parent) {
  // Shared ownership keeps the template, and with it the prototype, alive while it is being
  // copied.
  std::shared_ptr<Asset> asset;
  const nlohmann::json& path = j["template"];
  {
    FieldReadContext::Scope scope(m_ctx, "template");
    bool isNull = false;
    asset = detail::ReadAssetRef(path, TemplateAsset::Kind(), isNull, m_ctx);
    if (isNull) Expected(m_ctx, "a template path", path);
  }
  const auto* tmpl = dynamic_cast<const TemplateAsset*>(asset.get());
  Scene* scene = parent == nullptr ? m_scene : nullptr;
  SceneObject* o = nullptr;
  if (tmpl != nullptr && tmpl->Root() != nullptr) {
    ObjectCopier copier(m_engine, m_ctx.Registry());
    o = &copier.Copy(*tmpl->Root(), parent, scene);
    // The copy already holds the template's values, so the members read here change just what this
    // file states. Ids from the template's own file are not added to m_ids; objects inside the
    // instance are reached by the instance's id and a path.
    ReadObjectMembers(j, *o, true);
  } else {
    // Keep the place of the missing instance, so its children and references to it still hold.
    const std::string name = path.is_string() ? FileStem(path.get<std::string>()) : "Object";
    o = &m_engine.CreateObjectAsleep(name, parent, scene);
    ReadObjectMembers(j, *o, false);
  }
  return o;
}

void SceneFileReader::ReadObjectMembers(const nlohmann::json& j, SceneObject& o, bool instance) {
  const bool isTemplate = j.contains("template");
  // nlohmann::json keeps object keys sorted, so members arrive alphabetically and not in file
  // order: "children" are built before "components", and both before "id" or "transform". A
  // handler must not count on another member having been read.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = *it;
    FieldReadContext::Scope scope(m_ctx, key);
    if (key == "template") continue;
    if (key == "id") {
      // The round trip through int catches values that do not fit: 4294967297 would turn into 1,
      // differ from the original and be refused.
      if (!v.is_number_integer() || v.get<std::int64_t>() != int(v.get<std::int64_t>())) {
        Expected(m_ctx, "an integer id", v);
      } else if (!m_ids.emplace(v.get<int>(), &o).second) {
        // emplace leaves an existing entry alone, so references keep going to the first object
        // with this id.
        m_ctx.Fail("id " + std::to_string(v.get<int>()) + " is used twice in this file; the first keeps it");
      }
    } else if (key == "name") {
      if (v.is_string()) o.SetName(v.get<std::string>());
      else Expected(m_ctx, "a string", v);
    } else if (key == "active") {
      if (v.is_boolean()) o.SetActive(v.get<bool>());
      else Expected(m_ctx, "true or false", v);
    } else if (key == "layer") {
      // Starts out of range, so a wrong type, a number such as 32 and a name that yields no layer
      // in 0-31 all end in the one error below.
      int layer = -1;
      if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31) layer = v.get<int>();
      else if (v.is_string()) layer = m_ctx.LayerByName(v.get<std::string>());
      if (layer >= 0 && layer <= 31) o.SetLayer(layer);
      else Expected(m_ctx, "a layer number 0-31 or a layer name", v);
    } else if (key == "tag") {
      if (v.is_string()) o.SetTag(v.get<std::string>());
      else Expected(m_ctx, "a string", v);
    } else if (key == "persistent") {
      if (!v.is_boolean()) {
        Expected(m_ctx, "true or false", v);
      } else if (v.get<bool>()) {
        // The root is only listed here; marking it persistent is left to whoever asks for
        // PersistentRoots.
        if (o.Parent() != nullptr) m_ctx.Warn("only a root object can be persistent; ignored");
        else m_persistent.push_back(&o);
      }
    } else if (key == "transform") {
      ReadTransform(v, o);
    } else if (key == "components") {
      AddComponents(v, o);
    } else if (key == "children") {
      BuildChildren(v, o);
    } else if (key == "overrides") {
      // An instance queues its overrides until all fields are read. A plain object gets a warning.
      // An empty object standing in for a template drops them silently, since it has none of the
      // template's children or components to change.
      if (instance) m_overrides.push_back({&o, &v, m_ctx.Path()});
      else if (!isTemplate) m_ctx.Warn("overrides apply only to template instances; ignored");
    } else {
      m_ctx.Warn("unknown member; ignored");
    }
  }
}

void SceneFileReader::ReadTransform(const nlohmann::json& j, SceneObject& o) {
  if (!j.is_object()) {
    Expected(m_ctx, "an object with position, rotation and scale", j);
    return;
  }
  // Members left out keep the current local pose. On a template instance that is the copied one,
  // so a transform holding only "position" moves the instance and keeps its rotation and scale.
  Transform& t = o.GetTransform();
  for (auto it = j.begin(); it != j.end(); ++it) {
    FieldReadContext::Scope scope(m_ctx, it.key());
    if (it.key() == "position") {
      Vec3 p = t.LocalPosition();
      if (FieldTraits<Vec3>::Read(*it, p, m_ctx)) t.SetLocalPosition(p);
    } else if (it.key() == "rotation") {
      Vec3 e{};
      if (FieldTraits<Vec3>::Read(*it, e, m_ctx)) t.SetLocalEulerAngles(e);
    } else if (it.key() == "scale") {
      Vec3 s = t.LocalScale();
      if (FieldTraits<Vec3>::Read(*it, s, m_ctx)) t.SetLocalScale(s);
    } else {
      m_ctx.Warn("unknown member; ignored");
    }
  }
}

void SceneFileReader::AddComponents(const nlohmann::json& list, SceneObject& o) {
  if (!list.is_array()) {
    Expected(m_ctx, "a list of components", list);
    return;
  }
  const TypeRegistry* registry = m_ctx.Registry();
  for (std::size_t i = 0; i < list.size(); ++i) {
    FieldReadContext::Scope item(m_ctx, i);
    const nlohmann::json& c = list[i];
    if (!c.is_object()) {
      Expected(m_ctx, "a component {\"type\": ..., \"fields\": {...}}", c);
      continue;
    }
    const auto type = c.find("type");
    const ComponentType* componentType = nullptr;
    {
      FieldReadContext::Scope scope(m_ctx, "type");
      if (type == c.end() || !type->is_string()) {
        m_ctx.Fail("expected a component type name, got " + (type == c.end() ? std::string("nothing") : JsonSnippet(*type)) +
                   "; component skipped");
        continue;
      }
      // With no registry, a lookup yields null and the component is skipped like an unknown type.
      componentType = registry != nullptr ? registry->FindComponent(type->get<std::string>()) : nullptr;
      if (componentType == nullptr) {
        m_ctx.Fail("unknown component type " + JsonSnippet(*type) + "; component skipped");
        continue;
      }
    }
    // Attached right away with default values, so that overrides and references find it in pass
    // two. On a template instance this adds to the copied components; to change the fields of a
    // copied one, the file uses "overrides".
    Component& made = o.AttachComponent(componentType->create(), componentType->hooks);
    for (auto it = c.begin(); it != c.end(); ++it) {
      if (it.key() == "type") continue;
      FieldReadContext::Scope scope(m_ctx, it.key());
      if (it.key() == "enabled") {
        if (it->is_boolean()) made.SetEnabled(it->get<bool>());
        else Expected(m_ctx, "true or false", *it);
      } else if (it.key() == "fields") {
        // The path is stored as text because the scopes that form it are gone by the time the
        // fields are read.
        if (it->is_object()) m_fields.push_back({&made, componentType, &*it, m_ctx.Path()});
        else Expected(m_ctx, "an object", *it);
      } else {
        m_ctx.Warn("unknown member; ignored");
      }
    }
  }
}

void SceneFileReader::BuildChildren(const nlohmann::json& list, SceneObject& o) {
  if (!list.is_array()) {
    Expected(m_ctx, "a list of objects", list);
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    FieldReadContext::Scope item(m_ctx, i);
    // A child that cannot be built has been logged by Build, and its siblings are still made.
    Build(list[i], &o);
  }
}

void SceneFileReader::ReadPending() {
  // Fields first: overrides of nested instances then land on top of what the instance's own file set.
  for (const PendingFields& p : m_fields) {
    FieldReadContext::AtPath at(m_ctx, p.path);
    JsonFieldReader reader(*p.fields, m_ctx);
    if (p.type->fields != nullptr) p.type->fields(*p.component, reader);
    reader.Finish();
  }
  // Emptied so that a further read with this reader does not apply the same blocks again. The ids
  // stay, so later objects can still refer to earlier ones.
  m_fields.clear();
  // Applied in queue order, where a later override of the same field wins. As "children" sorts
  // before "overrides", an instance nested in another instance's children queues first, and the
  // outer instance has the last word.
  for (const PendingOverrides& p : m_overrides) ApplyOverrides(p);
  m_overrides.clear();
}

void SceneFileReader::ApplyOverrides(const PendingOverrides& p) {
  FieldReadContext::AtPath at(m_ctx, p.path);
  const nlohmann::json& list = *p.overrides;
  if (!list.is_array()) {
    Expected(m_ctx, "a list of overrides", list);
    return;
  }
  const TypeRegistry* registry = m_ctx.Registry();
  for (std::size_t i = 0; i < list.size(); ++i) {
    FieldReadContext::Scope item(m_ctx, i);
    const nlohmann::json& entry = list[i];
    if (!entry.is_object()) {
      Expected(m_ctx, "an override {\"path\": ..., \"component\": ..., \"fields\": {...}}", entry);
      continue;
    }
    // Without a path, or with an empty one, the override is for the instance's root.
    SceneObject* target = p.instance;
    if (const auto path = entry.find("path"); path != entry.end()) {
      FieldReadContext::Scope scope(m_ctx, "path");
      if (!path->is_string()) {
        Expected(m_ctx, "a child path", *path);
        continue;
      }
      // The whole tree exists by now, so the path can also name a child that this file added to
      // the instance.
      if (!path->get_ref<const std::string&>().empty()) target = p.instance->FindChild(path->get<std::string>());
      if (target == nullptr) {
        m_ctx.Fail("no object " + JsonSnippet(*path) + " in this template instance; override skipped");
        continue;
      }
    }
    const auto component = entry.find("component");
    Component* targetComponent = nullptr;
    const ComponentType* type = nullptr;
    {
      FieldReadContext::Scope scope(m_ctx, "component");
      if (component == entry.end() || !component->is_string()) {
        // A default nlohmann::json is null and stands in for a missing member, so the message has
        // a value to show.
        Expected(m_ctx, "a component type name", component == entry.end() ? nlohmann::json() : *component);
        continue;
      }
      type = registry != nullptr ? registry->FindComponent(component->get<std::string>()) : nullptr;
      if (type == nullptr) {
        m_ctx.Fail("unknown component type " + JsonSnippet(*component) + "; override skipped");
        continue;
      }
      // Takes the first component whose class is exactly the named one. A derived class does not
      // match, and a second component of the same class is out of reach for overrides.
      for (std::size_t c = 0; c < target->ComponentCount() && targetComponent == nullptr; ++c)
        if (typeid(target->ComponentAt(c)) == *type->type) targetComponent = &target->ComponentAt(c);
      if (targetComponent == nullptr) {
        m_ctx.Fail("'" + target->Name() + "' has no " + type->name + "; override skipped");
        continue;
      }
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (it.key() == "path" || it.key() == "component") continue;
      FieldReadContext::Scope scope(m_ctx, it.key());
      // Besides the two keys that choose the target, only "fields" has an effect; "enabled", for
      // example, gets the warning.
      if (it.key() != "fields") {
        m_ctx.Warn("unknown member; ignored");
      } else if (!it->is_object()) {
        Expected(m_ctx, "an object", *it);
      } else {
        JsonFieldReader reader(*it, m_ctx);
        if (type->fields != nullptr) type->fields(*targetComponent, reader);
        reader.Finish();
      }
    }
  }
}

bool ReadSceneFile(Engine& engine, Scene& scene, const std::filesystem::path& file, const std::string& source,
                   std::vector<SceneObject*>* persistent) {
  FieldReadContext ctx(source);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ctx.FailFile("no such file; the scene opens empty");
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // This local owns the document that the reader's queues point into, so it has to outlive the
  // ReadRoots call below.
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  if (!json) return false;
  // A top level that is not an object counts as failure and returns before anything is built,
  // unlike problems further inside the file.
  if (!json->is_object()) {
    ctx.FailFile("expected an object {\"objects\": [...]}, got " + JsonSnippet(*json));
    return false;
  }
  SceneFileReader reader(engine, ctx, &scene);
  for (auto it = json->begin(); it != json->end(); ++it) {
    if (it.key() == "objects") {
      reader.ReadRoots(*it, "objects");
    } else {
      FieldReadContext::Scope scope(ctx, it.key());
      ctx.Warn("unknown member; ignored");
    }
  }
  // Replaces whatever the caller's list held. On the earlier failure returns the list is left
  // untouched.
  if (persistent != nullptr) *persistent = reader.PersistentRoots();
  return true;
}

void InstallSceneReader(Engine& engine) {
  engine.Scenes().SetBuilder([&engine](Scene& scene, const std::string& name, int) {
    ResourceCache* cache = ResourceCache::Current();
    // Without a resource cache the root is empty, and the file is looked up relative to the
    // working directory.
    const std::filesystem::path root = cache != nullptr ? cache->ContentRoot() : std::filesystem::path();
    const std::string file = "scenes/" + name + ".json";
    std::vector<SceneObject*> persistent;
    // The "data/" prefix is only for log lines: the scene "title" is opened as "scenes/title.json"
    // under the content root and reported as "data/scenes/title.json". After a failed read the
    // list is still empty, so nothing gets marked.
    const bool ok = ReadSceneFile(engine, scene, root / file, "data/" + file, &persistent);
    // Still asleep: the SceneManager wakes them with the scene they came in.
    for (SceneObject* o : persistent) o->MarkPersistent();
    return ok;
  });
}

}  // namespace engine
