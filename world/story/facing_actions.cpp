/*
 * Mirrors a tagged scene object so that it faces a given side or the hero. Both actions find their
 * object through TaggedObject, which logs a warning when it returns none, and turn it through
 * Face. They do all their work in OnEnter and call Finish on every path, so a missing object or
 * hero does not hold up the graph.
 */
#include "world/story/facing_actions.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "world/story/story_hero.h"

namespace game {

namespace {

std::string Stamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

/// The first object tagged `tag`, or null after the warnings a graph author needs: a variable left
/// unset, an empty tag, or no object carrying it.
engine::SceneObject* TaggedObject(const engine::fsm::Action& action, const char* actionName,
                                  const engine::fsm::FsmString& tag, bool flagSet) {
  // flagSet carries only whether the action's bool is set; its value plays no part in the search.
  if (tag.IsNone() || !flagSet) {
    engine::Log::Warning(Stamp() + " " + actionName + " in state '" + action.StateName() +
                         "': a string or bool variable is null; finishing immediately");
    return nullptr;
  }
  if (tag.Get().empty()) {
    engine::Log::Warning(Stamp() + " No tag name found. Finishing immediately.");
    return nullptr;
  }
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  engine::SceneObject* found = engine != nullptr ? engine->Scenes().FindWithTag(tag.Get()) : nullptr;
  if (found == nullptr)
    engine::Log::Warning(Stamp() + " Could not find a OvAnim component with tag " + tag.Get() + " to play.");
  return found;
}

/// Facing is the sign of the local x scale; its size stays the artist's.
void Face(engine::SceneObject& object, bool right) {
  engine::Transform& t = object.GetTransform();
  engine::Vec3 scale = t.LocalScale();
  // The absolute value keeps repeated calls from flipping the object back: an x scale of -2
  // becomes 2 for right and stays -2 for left.
  scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
  t.SetLocalScale(scale);
}

}  // namespace

void FaceLeftRightAction::OnEnter() {
  if (engine::SceneObject* object = TaggedObject(*this, "FaceLeftRightAction", m_tagName, !m_faceRight.IsNone())) {
    const bool right = m_faceRight.Get();
    engine::Log::Info(Stamp() + " Facing " + object->Name() + " right: " + (right ? "True" : "False"));
    Face(*object, right);
  }
  Finish();
}

void FaceQuibAction::OnEnter() {
  if (engine::SceneObject* object = TaggedObject(*this, "FaceQuibAction", m_tagName, !m_faceQuib.IsNone())) {
    // With the hero at x 3 and the object at 5, 3 < 5 is negated to false and the object turns
    // left; at equal x it turns right.
    if (Quib* quib = StoryHero(*this, "FaceQuibAction"))
      Face(*object, !(quib->quibPosition().x < object->GetTransform().Position().x));
  }
  Finish();
}

}  // namespace game
