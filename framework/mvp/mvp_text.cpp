/*
 * Builds the text pieces of the framework's log lines, from plain numbers to scene paths.
 */
#include "framework/mvp/mvp_text.h"

#include <charconv>

#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/type_name.h"

namespace game {

std::string FloatText(float value) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built from the range that ends at
  // result.ptr.
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::string EngineTimeText() { return FloatText(engine::Time::time()); }

std::string HierarchyName(const engine::SceneObject* object) {
  if (object == nullptr) return "(none)";
  std::string name = object->Name();
  // Each parent goes in front of what is there: "C" becomes "B/C", then "A/B/C".
  for (const engine::SceneObject* p = object->Parent(); p != nullptr; p = p->Parent()) name = p->Name() + "/" + name;
  return name;
}

std::string ComponentFullName(const engine::Component& component) {
  return HierarchyName(&component.Object()) + ":" + engine::SimpleTypeNameOf(component);
}

}  // namespace game
