#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace engine {

class Component;
class ResourceCache;
class SceneObject;
class TypeRegistry;

/// Finds the targets of {"ref": id, "path": "Art/Body"} references while a scene or template file is read.
class ReferenceResolver {
public:
  virtual ~ReferenceResolver() = default;
  /// The object with `id` in the file being read, then the child at `path` below it (empty: itself);
  /// nullptr when either is missing.
  virtual SceneObject* FindObject(int id, std::string_view path) = 0;
};

/// Names reference targets while objects are written back to a file.
class ReferenceNamer {
public:
  virtual ~ReferenceNamer() = default;
  /// The id `object` is written under, or -1 when it is not among the objects written.
  virtual int IdOf(const SceneObject& object) const = 0;
};

/// What reading one file (or one record) through FieldTraits::Read needs: where it is, for error lines,
/// and the registry, references and assets the values may name.
///
/// Every problem is logged at once as "<source>: <key path>: <message>", e.g.
/// `data/scenes/title.json: objects[2].components[0].fields.m_speed: expected a number, got "fast"`.
class FieldReadContext {
public:
  /// `source` names the file in every error line ("data/scenes/title.json"). A null registry means the
  /// current one (TypeRegistry::Current()), a null cache the current ResourceCache.
  explicit FieldReadContext(std::string source, const TypeRegistry* registry = nullptr,
                            ResourceCache* assets = nullptr);

  const std::string& Source() const { return m_source; }
  /// The key path of the value being read: "objects[2].components[0].fields.m_speed".
  const std::string& Path() const { return m_path; }

  /// Reports a wrong value at the current path as an error.
  void Fail(std::string_view message);
  /// Reports a recoverable oddity at the current path (an unknown field) as a warning.
  void Warn(std::string_view message);
  /// Reports a file-level error with no key path ("invalid JSON at line 3, column 5: ...").
  void FailFile(std::string_view message);
  int ErrorCount() const { return m_errors; }
  int WarningCount() const { return m_warnings; }

  /// Extends the key path while it lives: a member (".name", or "name" at the top) or an index ("[3]").
  class Scope {
  public:
    Scope(FieldReadContext& ctx, std::string_view key);
    Scope(FieldReadContext& ctx, std::size_t index);
    ~Scope() { m_ctx.m_path.resize(m_length); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    FieldReadContext& m_ctx;
    std::size_t m_length;
  };

  /// Puts the key path at `path` while it lives (for values read after the walk that found them).
  class AtPath {
  public:
    AtPath(FieldReadContext& ctx, std::string path) : m_ctx(ctx), m_saved(std::exchange(ctx.m_path, std::move(path))) {}
    ~AtPath() { m_ctx.m_path = std::move(m_saved); }
    AtPath(const AtPath&) = delete;
    AtPath& operator=(const AtPath&) = delete;

  private:
    FieldReadContext& m_ctx;
    std::string m_saved;
  };

  const TypeRegistry* Registry() const;
  ResourceCache* Assets() const;

  /// Scene and template files resolve {"ref": ...} through this; elsewhere references are errors.
  ReferenceResolver* References() const { return m_references; }
  void SetReferences(ReferenceResolver* references) { m_references = references; }

  /// Layer number of a layer name, or -1: the lookup set here, else the current Engine's project settings.
  int LayerByName(std::string_view name) const;
  void SetLayerNames(std::function<int(std::string_view)> lookup) { m_layerByName = std::move(lookup); }

  /// Extra state a library's own field kinds need while reading (engine/fsm hands its graph over here).
  /// Not owned; null when nobody set one.
  template <class X>
  X* Extra() const {
    auto it = m_extras.find(&typeid(X));
    return it == m_extras.end() ? nullptr : static_cast<X*>(it->second);
  }
  template <class X>
  void SetExtra(X* extra) {
    m_extras[&typeid(X)] = extra;
  }

private:
  std::string m_source;
  std::string m_path;
  const TypeRegistry* m_registry;
  ResourceCache* m_assets;
  ReferenceResolver* m_references = nullptr;
  std::function<int(std::string_view)> m_layerByName;
  std::unordered_map<const std::type_info*, void*> m_extras;
  int m_errors = 0;
  int m_warnings = 0;
};

/// What FieldTraits::Write needs: the registry (enum and component names) and the ids of the objects
/// being written. Problems (a reference to an object outside the written set) are logged as warnings.
class FieldWriteContext {
public:
  explicit FieldWriteContext(const TypeRegistry* registry = nullptr, const ReferenceNamer* names = nullptr);

  const TypeRegistry* Registry() const;
  const ReferenceNamer* Names() const { return m_names; }
  void Warn(std::string_view message);

private:
  const TypeRegistry* m_registry;
  const ReferenceNamer* m_names;
};

/// What FieldTraits::Copy needs for Instantiate: the map from each source object and component of the
/// copied tree to its copy, so references inside the tree point into the copy and references outside it
/// stay as they were.
class FieldCopyContext {
public:
  void Map(const SceneObject& source, SceneObject& copy) { m_map[&source] = &copy; }
  void Map(const Component& source, Component& copy) { m_map[&source] = &copy; }
  /// The copy of `source`, or `source` itself when it is outside the copied tree.
  SceneObject* Remap(SceneObject* source) const;
  Component* Remap(Component* source) const;
  /// The copy of `source`, or null when it is outside the copied tree.
  SceneObject* Find(const SceneObject& source) const;
  void Clear() { m_map.clear(); }

private:
  std::unordered_map<const void*, void*> m_map;
};

}  // namespace engine
