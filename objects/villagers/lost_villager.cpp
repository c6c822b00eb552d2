#include "objects/villagers/lost_villager.h"

#include "core/base/find_in_scenes.h"
#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/random.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/pause_event.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "objects/villagers/villager_parameters.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "world/gameplay_manager.h"
#include "world/progress/level_statistics.h"
#include "world/story/dialogue_manager.h"

namespace game {

void LostVillager::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("m_animParent", m_animParent);
  f.Add("m_idleClipName", m_idleClipName);
  f.Add("m_talkClipName", m_talkClipName);
  f.Add("m_foundClipNames", m_foundClipNames);
  f.Add("m_foundSfx", m_foundSfx);
  f.Add("m_alreadyRescuedReplacementAnimTemplate", m_alreadyRescuedReplacementAnimTemplate);
}

std::optional<DoodadParameterTypes> LostVillager::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(Doodad::doodadParameterTypes(), std::type_index(typeid(TextParameter)));
}

void LostVillager::OnInit(const std::vector<DoodadParameters*>* parameters) {
  QuibTriggerDoodad::OnInit(parameters);
  LoadArguments();
  if (m_villagerId.empty()) {
    engine::Log::Warning(RealTimeText() + " LostVillager needs a parameter to match to FoundVillagers.", &Object());
    engine::Destroy(&Object());
    return;
  }
  if (isFound()) {
    InstantiateReplacementAnim();
    SetEnabled(false);
    return;
  }
  found = false;
  InstantiateAnimation();
  PlayIdleAnimation();
}

void LostVillager::LoadArguments() { m_villagerId = VillagerIdOf(*this); }

// Asked afresh on each call, so a rescue recorded after OnInit counts too. Where there are no
// level statistics the villager counts as not found.
bool LostVillager::isFound() const {
  LevelStatistics* statistics = FindInScenes<LevelStatistics>();
  return statistics != nullptr && statistics->IsVillagerFound(m_villagerId);
}

const VillagerData* LostVillager::villagerData() { return m_villagerData.Get(m_villagerId); }

bool LostVillager::isUnique() {
  const VillagerData* data = villagerData();
  return data != nullptr && data->isUnique();
}

void LostVillager::InstantiateAnimation() {
  // The art parent is required here, with no fallback to the object itself; without it the
  // villager has no art.
  if (villagerAnim.Get() != nullptr || m_animParent.Get() == nullptr) {
    engine::Log::Warning(RealTimeText() + " Error instantiating LostVillager animation.", &Object());
    return;
  }
  const VillagerData* data = villagerData();
  OvAnim* anim = InstantiateVillagerAnim(data, m_animParent.Get());
  if (anim == nullptr) {
    engine::Log::Warning(RealTimeText() + " Unable to find villager data and animations for villager id " + m_villagerId,
                         &Object());
    return;
  }
  villagerAnim = engine::Ref<OvAnim>(*anim);
}

void LostVillager::InstantiateReplacementAnim() {
  OvAnim* replacement = m_alreadyRescuedReplacementAnimTemplate.Get();
  if (replacement == nullptr) return;
  engine::Transform& at = GetTransform();
  engine::SceneObject* copy = engine::Instantiate(&replacement->Object(), at.Position(), engine::Quat::Identity());
  if (copy == nullptr) return;
  copy->SetActive(true);
  copy->GetTransform().SetParent(&at, true);
  if (OvAnim* anim = copy->GetComponent<OvAnim>()) anim->Play();
}

// An empty clip name counts as a failure as well, so a rescue with no usable clip logs a warning
// and carries on.
void LostVillager::PlayAnimation(const std::string& clip, std::string_view what) {
  OvAnim* anim = villagerAnim.Get();
  if (anim != nullptr && !clip.empty() && anim->HasClip(clip)) {
    anim->Play(clip);
    return;
  }
  engine::Log::Warning(RealTimeText() + " There was an error playing LostVillager's " + std::string(what) + " animation.",
                       &Object());
}

void LostVillager::PlayIdleAnimation() { PlayAnimation(m_idleClipName, "idle"); }
void LostVillager::PlayTalkAnimation() { PlayAnimation(m_talkClipName, "talk"); }

std::string LostVillager::GetClipName(const std::vector<std::string>& clipNames, Anim* anim) {
  if (clipNames.empty() || anim == nullptr) return {};
  const int index = engine::Engine::Current().Service<engine::Random>().Range(0, int(clipNames.size()));
  const std::string& pick = clipNames[std::size_t(index)];
  if (anim->HasClip(pick)) return pick;
  // If the clips are a, b and c and the pick is c, which the animation lacks, a is tried next.
  // When the pick was already a, there is nothing further to try.
  if (index == 0) return {};
  return anim->HasClip(clipNames.front()) ? clipNames.front() : std::string();
}

float LostVillager::GetAnimationLength(const std::string& clip) {
  OvAnim* anim = villagerAnim.Get();
  // A clip that cannot be played has length 0, so DoUpdate removes the villager on the first
  // update in which game time moves.
  return anim != nullptr && !clip.empty() && anim->HasClip(clip) ? anim->GetLength(clip) : 0.0f;
}

void LostVillager::OnQuibTriggerEnter(engine::Collider& /*other*/) {
  // `found` blocks a second touch while the rescue clip plays, even where no level statistics hold
  // the rescue.
  if (isFound() || found) return;
  engine::Log::Info("Villager rescued: " + m_villagerId, &Object());
  // Raised before any line or clip, so the rescue is announced whichever of the paths below is
  // taken.
  EventBus::instance().Raise(VillagerFoundEvent(m_villagerId));
  if (!isUnique()) {
    PlayRescueAnimation();
    return;
  }
  GameplayManager* manager = GameplayManager::instance();
  DialogueManager* dialogue = manager != nullptr ? manager->dialogueManager() : nullptr;
  if (dialogue == nullptr) {
    // Without a box to close, nothing would ever end the pause: the villager thanks no one and leaves.
    engine::Log::Warning(RealTimeText() + " LostVillager " + m_villagerId + " has no dialogue manager to speak through.",
                         &Object());
    PlayRescueAnimation();
    return;
  }
  // From here on the world waits for PlayRescueAnimation, which raises the event that ends this
  // pause.
  EventBus::instance().Raise(PauseEvent(true, false));
  PlayTalkAnimation();
  // Not null here, since isUnique() is true only when the same lookup gives a row.
  const VillagerData* data = villagerData();
  // The callback runs later and holds a reference instead of `this`, so it does nothing if the
  // villager is gone by then.
  engine::Ref<LostVillager> self(*this);
  dialogue->ShowText(data->dialogueText(), data->portraitId(), [self] {
    if (LostVillager* villager = self.Get()) villager->PlayRescueAnimation();
  });
  if (Quib* quib = Quib::instance()) {
    if (QuibMovementController* movement = quib->quibMovementController()) movement->Idle();
  }
}

void LostVillager::PlayRescueAnimation() {
  const std::string clip = GetClipName(m_foundClipNames, villagerAnim.Get());
  // Length and timer are set together with `found`, because DoUpdate starts comparing them as soon
  // as the flag is true.
  totalTime = GetAnimationLength(clip);
  elapsedTime = 0.0f;
  found = true;
  PlayAnimation(clip, "found");
  PlayFoundSfx();
  // Ends the pause raised for the spoken line; a villager that is not unique never raised one.
  if (isUnique()) EventBus::instance().Raise(PauseEvent(false, false));
}

void LostVillager::PlayFoundSfx() {
  if (m_foundSfx) {
    AudioManager::PlayOneShot(m_foundSfx);
  } else {
    engine::Log::Warning(RealTimeText() + " There was an error playing LostVillager's found sound effect.", &Object());
  }
}

void LostVillager::DoUpdate() {
  if (!found) return;
  elapsedTime += GameTime::deltaTime();
  if (elapsedTime > totalTime) {
    // Cleared so that another update before the object is really gone does not ask for its removal
    // again.
    found = false;
    engine::Destroy(&Object());
  }
}

}  // namespace game
