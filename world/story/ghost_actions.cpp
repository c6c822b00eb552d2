/*
 * Carries out the scripts' ghost actions. Creating a ghost is a chain of lookups (template list,
 * template, active room, and the hero unless the room is the anchor), and a failed step finishes
 * the action so that the script moves on. Once a ghost is spawned, finishing is left to the
 * callback of its fade-in. The other two actions work on whatever ghosts the scene search returns
 * and finish in the same call.
 */
#include "world/story/ghost_actions.h"

#include <vector>

#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_manager.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "hero/quib.h"
#include "world/contracts/i_ghost.h"
#include "world/rooms/pixel_room.h"
#include "world/rooms/universe.h"
#include "world/story/scripting_templates.h"
#include "world/story/story_hero.h"

namespace game {

namespace {

// Empty without a current engine: the loops below then have nothing to do and their actions still
// finish.
std::vector<IGhost*> SceneGhosts() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  return engine != nullptr ? engine->Scenes().FindComponents<IGhost>() : std::vector<IGhost*>{};
}

}  // namespace

void CreateAndShowGhost::OnEnter() {
  ScriptingTemplates* templates = ScriptingTemplates::instance();
  if (templates == nullptr) {
    StoryWarnMissing(*this, "CreateAndShowGhost", "template list");
    Finish();
    return;
  }
  const engine::TemplateAsset* ghostTemplate = templates->GetTemplate("Ghost");
  // GetTemplate has already warned about the missing name, so this branch adds no second warning.
  if (ghostTemplate == nullptr) {
    Finish();
    return;
  }
  Universe* universe = Universe::instance();
  PixelRoom* room = universe != nullptr ? dynamic_cast<PixelRoom*>(universe->activeRoom()) : nullptr;
  if (room == nullptr) {
    StoryWarnMissing(*this, "CreateAndShowGhost", "active room");
    Finish();
    return;
  }
  // An unset variable counts as false. The hero is looked up only when he is the anchor, so with
  // the room as anchor a scene without him still gets its ghost.
  const bool atRoom = !m_roomInsteadOfQuibOffset.IsNone() && m_roomInsteadOfQuibOffset.Get();
  engine::Vec3 anchor = room->GetTransform().Position();
  if (!atRoom) {
    Quib* quib = StoryHero(*this, "CreateAndShowGhost");
    if (quib == nullptr) {
      Finish();
      return;
    }
    anchor = quib->quibPosition();
  }
  const engine::Vec2 offset = m_offset.IsNone() ? engine::Vec2{} : m_offset.Get();
  engine::SceneObject* parent = room->doodadParent() != nullptr ? room->doodadParent() : &room->Object();
  // With the anchor at (10, 4) and an offset of (2, 3) the position passed is (12, 7, 0): the
  // anchor's depth is dropped.
  engine::SceneObject* spawned = engine::Instantiate(
      ghostTemplate, engine::Vec3{anchor.x + offset.x, anchor.y + offset.y, 0.0f}, engine::Quat{}, parent);
  IGhost* ghost = spawned != nullptr ? spawned->GetComponentInChildren<IGhost>() : nullptr;
  if (ghost == nullptr) {
    StoryWarnMissing(*this, "CreateAndShowGhost", "ghost on the template");
    Finish();
    return;
  }
  ghost->FaceQuib();
  // The fade can end after the state was left, or after the machine is gone with its scene.
  ghost->ShowGhost([this, life = LifeToken(), entry = m_entry] {
    // The token must be tested first, because `m_entry` is a member and may not be read once the
    // action is gone. The captured copy stops matching as soon as OnExit or OnMachineStopped
    // raises the counter.
    if (!life.expired() && entry == m_entry) Finish();
  });
}

void GhostAppearAction::OnEnter() {
  for (IGhost* ghost : SceneGhosts()) ghost->ShowGhost({});
  Finish();
}

void GhostDisappearAction::OnEnter() {
  for (IGhost* ghost : SceneGhosts()) ghost->HideGhost();
  Finish();
}

}  // namespace game
