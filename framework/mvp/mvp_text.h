#pragma once

#include <string>

namespace engine {
class SceneObject;
class Component;
}  // namespace engine

namespace game {

/// The engine's scaled time in the shortest form that reads back exactly ("0", "1.5", "0.016666668"),
/// as the framework's log lines show it.
std::string EngineTimeText();
/// The shortest exact text of a float.
std::string FloatText(float value);
/// "Root/Parent/Object" for log lines; "(none)" for null.
std::string HierarchyName(const engine::SceneObject* object);
/// The hierarchy name of the component's object with the component's class: "Root/Object:Class".
std::string ComponentFullName(const engine::Component& component);

}  // namespace game
