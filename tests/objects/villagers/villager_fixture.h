#pragma once

// The villagers over the running level's progress: a villager table with one unique villager
// ("forest11_a", its line "THANKS_A" said by "villager_a") and one plain one ("forest11_b"), both drawn
// by an animation that keeps the clips it was asked to play; the gameplay scene's dialogue manager
// without a box, so a play ends at the end of its frame and calls back.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/physics/box_collider.h"
#include "objects/register_objects_types.h"
#include "objects/villagers/villager_parameters.h"
#include "presentation/anim/ov_anim.h"
#include "tests/world/progress/progress_fixture.h"
#include "world/gameplay_manager.h"
#include "world/level/villager_database.h"
#include "world/story/dialogue_manager.h"

namespace game::test {

/// What every ClipAnim was asked to play, as "<object> <clip>"; cleared by each fixture.
inline std::vector<std::string> g_clipsPlayed;

/// An animation with the clips a villager's art has: "idle", "talk", "rescue1" and "rescue2" (rescues
/// half a second long), or those a test gives it.
struct ClipAnim final : OvAnim {
  Anim* anim() override { return nullptr; }
  bool HasClip(std::string_view clip) override { return clips.count(std::string(clip)) > 0; }
  float GetLength(std::string_view clip) override { return HasClip(clip) ? 0.5f : 0.0f; }
  void Play(std::string_view clip) override { g_clipsPlayed.push_back(Object().Name() + " " + std::string(clip)); }
  void Play() override { g_clipsPlayed.push_back(Object().Name() + " default"); }
  void PlayIfNotPlaying(std::string_view clip) override { Play(clip); }
  void SetNormalizedTime(std::string_view, float) override {}
  void SetAlpha(float a) override { alpha_ = a; }
  float alpha() override { return alpha_; }
  std::set<std::string> clips{"idle", "talk", "rescue1", "rescue2", "interact"};
  float alpha_ = 1.0f;
};

/// Each villager event raised, and each pause as "Pause 1 0".
struct VillagerEvents final : engine::Component {
  void Awake() override {
    EventBus::instance().AddListener<VillagerFoundEvent>(*this, &VillagerEvents::OnFound);
    EventBus::instance().AddListener<PauseEvent>(*this, &VillagerEvents::OnPause);
  }
  void OnDestroy() override {
    EventBus::instance().RemoveListener<VillagerFoundEvent>(*this, &VillagerEvents::OnFound);
    EventBus::instance().RemoveListener<PauseEvent>(*this, &VillagerEvents::OnPause);
  }
  void OnFound(const VillagerFoundEvent& e) { seen.push_back("Found " + e.villagerId()); }
  void OnPause(const PauseEvent& e) {
    seen.push_back(std::string("Pause ") + (e.paused() ? "1" : "0") + " " + (e.pauseQuib() ? "1" : "0"));
  }
  std::vector<std::string> seen;
};

class VillagerTest : public ProgressTest {
protected:
  VillagerTest() {
    g_clipsPlayed.clear();
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterObjectsTypes(registry);
    registry.AddComponent<ClipAnim>("ClipAnim");
    m_gameData = ServiceLocator::Get()->GetService<GameDataService>().Get();
    auto table = std::make_shared<VillagerDatabase>();
    table->m_villagerData = {Row("forest11_a", true, "THANKS_A", "villager_a"), Row("forest11_b", false, "", "")};
    m_gameData->m_villagerDatabase = engine::AssetRef<VillagerDatabase>(table);

    engine::SceneObject& events = m_engine.CreateObjectAsleep("Events");
    m_villagerEvents = &events.AddComponent<VillagerEvents>();
    m_engine.WakeTree(events);

    engine::SceneObject& manager = m_engine.CreateObjectAsleep("Gameplay");
    GameplayManager& gameplay = manager.AddComponent<GameplayManager>();
    gameplay.m_dialogueManager = engine::Ref<DialogueManager>(
        engine::SceneObject::Create("Dialogue", &manager).AddComponent<DialogueManager>());
    m_engine.WakeTree(manager);
  }

  /// A table row drawn by a ClipAnim named "<id>Art".
  VillagerData Row(const std::string& id, bool unique, std::string text, std::string portrait) {
    VillagerData row;
    row.m_id = id;
    row.m_isUnique = unique;
    row.m_dialogueText = std::move(text);
    row.m_portraitId = std::move(portrait);
    engine::SceneObject& art = m_engine.CreateObjectAsleep(id + "Art");
    art.SetActive(false);
    art.AddComponent<ClipAnim>();
    row.m_animationTemplate = engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>(engine::Ref<engine::SceneObject>(art), false));
    return row;
  }

  /// A placement's text parameter holding `id`.
  TextParameter& IdParameter(const std::string& id) {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Placement");
    TextParameter& parameter = o.AddComponent<TextParameter>();
    parameter.m_text = id;
    m_engine.WakeTree(o);
    return parameter;
  }

  /// Wakes `o` and initialises its level object with `parameters`, as a placement does.
  template <class T>
  T& Place(engine::SceneObject& o, std::vector<DoodadParameters*> parameters) {
    m_engine.WakeTree(o);
    T& doodad = *o.GetComponent<T>();
    doodad.OnInit(&parameters);
    return doodad;
  }

  static engine::SceneObject& Trigger(engine::SceneObject& o, engine::Vec2 at) {
    o.GetTransform().SetPosition({at.x, at.y, 0});
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({2, 2, 1});
    return o;
  }

  engine::Collider& HeroCollider() { return *m_quib->GetComponent<engine::Collider>(); }

  GameDataService* m_gameData = nullptr;
  VillagerEvents* m_villagerEvents = nullptr;
};

}  // namespace game::test
