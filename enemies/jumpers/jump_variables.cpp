/*
 * Reads and writes the jump's numbers in the state machine's variables by name, which is how
 * separate action objects hand a velocity or a duration from one state to the next. A second
 * helper finds transforms by name in a subtree and runs a callback on the matches.
 */
#include "enemies/jumpers/jump_variables.h"

#include <vector>

#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/fsm/action.h"
#include "engine/fsm/machine.h"
#include "engine/fsm/variable.h"

namespace game {

engine::Vec2 ReadJumpVector(engine::fsm::Action& action, const char* name) {
  const engine::fsm::Variable* v = action.Machine().FindVariable(name);
  return v != nullptr ? v->Get<engine::Vec2>() : engine::Vec2{};
}

// A name the graph lacks drops the value silently, and a later read of it gives zero.
void WriteJumpVector(engine::fsm::Action& action, const char* name, engine::Vec2 value) {
  if (engine::fsm::Variable* v = action.Machine().FindVariable(name)) v->Set(value);
}

float ReadJumpFloat(engine::fsm::Action& action, const char* name) {
  const engine::fsm::Variable* v = action.Machine().FindVariable(name);
  return v != nullptr ? v->Get<float>() : 0.0f;
}

void WriteJumpFloat(engine::fsm::Action& action, const char* name, float value) {
  if (engine::fsm::Variable* v = action.Machine().FindVariable(name)) v->Set(value);
}

namespace {

// A parent is listed before its children, and the search goes on below a match, so nested matches
// are found too.
void CollectNamed(engine::Transform& root, std::string_view name, std::vector<engine::Transform*>& out) {
  if (root.Object().Name() == name) out.push_back(&root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectNamed(root.Child(i), name, out);
}

}  // namespace

void ForEachNamed(engine::Transform& root, std::string_view name, const std::function<void(engine::Transform&)>& visit) {
  // Collected first: a visit may move the transform it is given out of this subtree.
  std::vector<engine::Transform*> found;
  CollectNamed(root, name, found);
  for (engine::Transform* t : found) visit(*t);
}

}  // namespace game
