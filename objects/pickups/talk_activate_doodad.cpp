/*
 * Makes a talking character and cycles through its conversations. OnInit builds the art once and
 * stores it in the inherited m_interactAnim. The inherited use action ends in Talk, which picks an
 * id by conversationIndex, moves the index on and passes the id to the dialogue manager. OnInit
 * leaves the index alone, so a room entered again carries on where the talk left off.
 */
#include "objects/pickups/talk_activate_doodad.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "presentation/anim/ov_anim.h"
#include "world/gameplay_manager.h"
#include "world/story/dialogue_manager.h"

namespace game {
namespace {

std::string EngineTimeStamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

}  // namespace

void TalkActivateDoodad::Fields(engine::FieldSink& f) {
  InteractiveDoodad::Fields(f);
  f.Add("m_animTemplate", m_animTemplate);
  f.Add("m_animScaleParent", m_animScaleParent);
  f.Add("m_conversationIds", m_conversationIds);
}

void TalkActivateDoodad::OnInit(const std::vector<DoodadParameters*>* parameters) {
  InteractiveDoodad::OnInit(parameters);
  // A room activated again keeps the art it made the first time instead of stacking a second copy.
  if (m_animTemplate && m_interactAnim.Get() == nullptr) {
    engine::SceneObject* parent = m_animScaleParent.Get();
    // The cast gives null when the created animation is not an OvAnim; the reference then stays
    // empty and the next OnInit tries again.
    m_interactAnim = engine::Ref<OvAnim>(
        dynamic_cast<OvAnim*>(InstantiateAnim(m_animTemplate.Get(), parent != nullptr ? &parent->GetTransform() : nullptr)));
  }
  if (!m_repeatable) {
    engine::Log::Warning(EngineTimeStamp() + " " + Name() + " TalkActivateDoodad should have repeatable set to true.",
                         &Object());
  }
}

void TalkActivateDoodad::Talk() {
  if (m_conversationIds.empty()) {
    engine::Log::Warning(EngineTimeStamp() + " " + Name() + " has no conversation Ids to speak.", &Object());
    return;
  }
  // Looked up before the index is touched, so a use without a dialogue manager does not skip a
  // conversation.
  GameplayManager* manager = GameplayManager::instance();
  DialogueManager* dialogue = manager != nullptr ? manager->dialogueManager() : nullptr;
  if (dialogue == nullptr) {
    engine::Log::Warning(EngineTimeStamp() + " " + Name() + " has no dialogue manager to talk through.", &Object());
    return;
  }
  // The index is a public field and may hold a value outside the list; such a value restarts at
  // the first id.
  if (conversationIndex < 0 || static_cast<std::size_t>(conversationIndex) >= m_conversationIds.size()) conversationIndex = 0;
  const std::string id = m_conversationIds[static_cast<std::size_t>(conversationIndex)];
  ++conversationIndex;
  // Wrapping here keeps the stored index valid: with three ids, playing index 2 raises it to 3,
  // which becomes 0.
  if (static_cast<std::size_t>(conversationIndex) >= m_conversationIds.size()) conversationIndex = 0;
  dialogue->PlayConversation(id);
}

}  // namespace game
