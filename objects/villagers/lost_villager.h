#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/doodads/quib_trigger_doodad.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "objects/villagers/villager_lookup.h"
#include "world/contracts/i_lost_villager.h"

namespace engine {
class SceneObject;
}

namespace game {

class Anim;
class OvAnim;

/// A villager waiting in a level. Touching it rescues it once: VillagerFoundEvent is raised, a unique
/// villager first says its line with the world paused (the hero is forced idle but not paused), then a
/// random rescue clip plays and the villager leaves when it ends. One the level statistics already list
/// (rescued earlier in this run or in an earlier visit) shows its stand-in instead.
class LostVillager final : public QuibTriggerDoodad, public ILostVillager {
public:
  void Fields(engine::FieldSink& f);
  /// The id, then the stand-in for a rescued villager or the villager's own art at idle.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Counts the rescue clip down on the game clock and removes the villager when it has played.
  void DoUpdate() override;

  bool isFound() const override;
  /// The villager's row of the villager table, looked up once.
  const VillagerData* villagerData();
  const std::string& villagerId() const { return m_villagerId; }

  void PlayIdleAnimation();
  void PlayTalkAnimation();
  void PlayRescueAnimation();
  /// A rescue clip picked at random from `clipNames`: the first entry when `anim` lacks the pick, and
  /// none when it lacks the first entry too (or the list is empty, or there is no animation).
  static std::string GetClipName(const std::vector<std::string>& clipNames, Anim* anim);
  float GetAnimationLength(const std::string& clip);

  engine::Ref<engine::SceneObject> m_animParent;
  std::string m_idleClipName;
  std::string m_talkClipName = "talk";
  std::vector<std::string> m_foundClipNames;
  engine::AudioClip m_foundSfx;
  engine::Ref<OvAnim> m_alreadyRescuedReplacementAnimTemplate;
  engine::Ref<OvAnim> villagerAnim;
  bool found = false;        // the rescue clip is playing
  float totalTime = 0.0f;    // game seconds of the rescue clip
  float elapsedTime = 0.0f;  // game seconds since it started

protected:
  void OnQuibTriggerEnter(engine::Collider& other) override;

private:
  void LoadArguments();
  void InstantiateAnimation();
  void InstantiateReplacementAnim();
  /// Plays `clip` when there is one to play; otherwise logs that the `what` animation failed.
  void PlayAnimation(const std::string& clip, std::string_view what);
  void PlayFoundSfx();
  bool isUnique();

  CachedVillagerData m_villagerData;
  std::string m_villagerId;
};

}  // namespace game
