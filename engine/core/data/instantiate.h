#pragma once

#include <string_view>
#include <utility>

#include "engine/core/data/template_asset.h"
#include "engine/core/math/quat.h"
#include "engine/core/math/vec3.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"

namespace engine {

/// Creates a deep copy of a template's prototype or of a live object tree, in the current Engine:
/// - every object, with active flags, layers, tags, local poses and inactive children; every registered
///   component with its enabled flag and every declared field value (run-time members start at their
///   defaults);
/// - references that point inside the copied tree point to the copies; references outside it are kept;
/// - the copy's root is named source name + "(Clone)", always (a clone of "A(Clone)" is "A(Clone)(Clone)");
/// - it goes under `parent` (keeping the source's local pose) or, without one, becomes a root of the
///   active scene at the source's world pose; a given position and rotation are world values;
/// - Awake and OnEnable of the copy's components run inside this call, in one batch, when the copy is
///   active in the hierarchy (an inactive copy stays asleep until activated); Start comes later.
/// A null or destroyed source (a template that failed to load, say) logs an error and returns null.
SceneObject* Instantiate(const TemplateAsset* source, SceneObject* parent = nullptr);
SceneObject* Instantiate(const TemplateAsset* source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* source, SceneObject* parent = nullptr);
SceneObject* Instantiate(const SceneObject* source, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
inline SceneObject* Instantiate(const AssetRef<TemplateAsset>& source, SceneObject* parent = nullptr) {
  return Instantiate(source.Get(), parent);
}
inline SceneObject* Instantiate(const AssetRef<TemplateAsset>& source, Vec3 position, Quat rotation,
                                SceneObject* parent = nullptr) {
  return Instantiate(source.Get(), position, rotation, parent);
}

namespace detail {
void LogCloneWithout(const SceneObject& copy, std::string_view typeName);
}

/// Instantiate, returning the copy's first component of type T (null, with an error, when it has none;
/// the copy stays).
template <class T, class Source, class... Args>
T* InstantiateAs(const Source& source, Args&&... args) {
  SceneObject* copy = Instantiate(source, std::forward<Args>(args)...);
  if (copy == nullptr) return nullptr;
  T* found = copy->GetComponent<T>();
  if (found == nullptr) detail::LogCloneWithout(*copy, SimpleTypeName<T>());
  return found;
}

}  // namespace engine
