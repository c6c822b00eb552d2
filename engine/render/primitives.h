#pragma once

#include <string>

namespace engine {

class SceneObject;

enum class PrimitiveType { Quad, Cube };

/// A new object with a mesh filter and a mesh renderer with the default material: a 1 x 1 quad centred
/// on the object, or a unit cube (drawn as its projection). No collider is added.
SceneObject& CreatePrimitive(PrimitiveType type, std::string name = {});

}  // namespace engine
