#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/platform/network.h"
#include "engine/platform/web_request.h"

namespace game {

/// Component searches that accept interfaces as well as component classes (first match in the object's
/// component order), searches down and up the hierarchy and over every active loaded object, paths of
/// objects, recursive layers and a few file helpers. Searches that find nothing give null or an empty list.
class OvUtils {
public:
  template <class T>
  static T* GetComponent(const engine::Component& component) {
    return component.Object().template GetComponent<T>();
  }
  template <class T>
  static T* GetComponent(const engine::SceneObject& object) {
    return object.template GetComponent<T>();
  }
  template <class T>
  static T* GetComponentSafe(const engine::Transform& transform) {
    return transform.Object().template GetComponent<T>();
  }
  template <class T>
  static std::vector<T*> GetComponents(const engine::Component& component) {
    return component.Object().template GetComponents<T>();
  }

  /// The first T on a direct child, in child order.
  template <class T>
  static T* GetComponentInDirectChildren(const engine::Transform& transform) {
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
      if (T* t = transform.Child(i).Object().template GetComponent<T>()) return t;
    return nullptr;
  }
  /// Depth first below `transform` (the object itself excluded): each child's own components, then its
  /// descendants. Inactive objects are searched too.
  template <class T>
  static T* GetComponentInChildren(const engine::Transform& transform) {
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      const engine::Transform& child = transform.Child(i);
      if (T* t = child.Object().template GetComponent<T>()) return t;
      if (T* t = GetComponentInChildren<T>(child)) return t;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<T*> GetComponentsInChildren(const engine::Transform& transform) {
    std::vector<T*> out;
    CollectInChildren(transform, out);
    return out;
  }
  /// The first T on the parent, then the parent's parent, up to the root; the object itself excluded.
  template <class T>
  static T* GetAncestor(const engine::Transform& transform) {
    for (const engine::Transform* p = transform.Parent(); p != nullptr; p = p->Parent())
      if (T* t = p->Object().template GetComponent<T>()) return t;
    return nullptr;
  }

  /// Over the components of the active objects of every loaded scene, in the engine's order.
  template <class T>
  static T* FindObjectOfType() {
    return engine::SceneManager::Current().template FindComponent<T>();
  }
  template <class T>
  static std::vector<T*> FindObjectsOfType() {
    return engine::SceneManager::Current().template FindComponents<T>();
  }

  /// The object's I, or a new T added to it.
  template <class I, class T>
    requires std::derived_from<T, I> && std::derived_from<T, engine::Component>
  static I& AddIfMissing(engine::Component& component) {
    if (I* found = component.Object().template GetComponent<I>()) return *found;
    return component.Object().template AddComponent<T>();
  }
  template <class T>
    requires std::derived_from<T, engine::Component>
  static T& AddIfMissing(engine::Component& component) {
    return AddIfMissing<T, T>(component);
  }

  /// The names from below `root` down to `t`, joined by "/"; "" when t is root. A root that is not an
  /// ancestor (or none) gives the path from the top of the scene.
  static std::string FullNameFrom(const engine::Transform& t, const engine::Transform* root);
  static std::string FullName(const engine::Transform& t) { return FullNameFrom(t, nullptr); }
  static std::string FullName(const engine::SceneObject& o) { return FullName(o.GetTransform()); }
  static std::string FullName(const engine::Component& c) { return FullName(c.GetTransform()); }

  /// World position, then local scale, then world rotation.
  static void CopyTransform(const engine::Transform& from, engine::Transform& to);
  /// Makes `child` a child of `parent` at its local origin, unrotated, at `localScale`: where placements
  /// put what they make.
  static void PlaceUnder(engine::Transform& child, engine::Transform& parent,
                         engine::Vec3 localScale = engine::Vec3::One());
  /// The object and its descendants; inactive descendants (and what is below them) only when asked.
  static void SetLayerRecursively(engine::SceneObject& object, int layer, bool includeInactive);
  /// False for an absent text; otherwise trims it in place and tells whether anything is left.
  static bool NotEmpty(std::string* text);

  /// "file://" + the full path of a data-directory file; nothing when the path is refused.
  static std::optional<std::string> FileToUrl(std::string_view file);
  /// A web request opened on FileToUrl(file); null when the path is refused.
  static std::unique_ptr<engine::platform::WebRequest> FileToWWW(std::string_view file);
  /// Writes the bytes raw, atomically: a failed write leaves the old file whole. The caller must check.
  [[nodiscard]] static bool WriteBinary(std::string_view file, std::span<const std::uint8_t> bytes);
  /// The hardware address of the first interface whose address is neither empty nor starts with "0000".
  /// Nothing in the game calls it; the value is never logged or sent.
  static std::optional<std::string> GetMacAddress();

private:
  template <class T>
  static void CollectInChildren(const engine::Transform& transform, std::vector<T*>& out) {
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
      const engine::Transform& child = transform.Child(i);
      child.Object().GetComponents(out);
      CollectInChildren(child, out);
    }
  }
};

}  // namespace game
