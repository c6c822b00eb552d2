#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;
class TypeRegistry;

/// Writes object trees as a scene file ({"objects": [ ... ]}) that ReadSceneFile reads back into the same
/// objects: ids are given depth first from 1, references between the written objects go by id (and
/// component name), every registered component is written with its enabled flag and all its fields.
/// Nested template instances come out flat. References to objects outside the trees are written as null,
/// with a warning; unregistered components are left out, with a warning. Used for round trips and tools.
nlohmann::json WriteSceneFile(const std::vector<const SceneObject*>& roots, const TypeRegistry* registry = nullptr);

}  // namespace engine
