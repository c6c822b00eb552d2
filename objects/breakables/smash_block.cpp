/*
 * Breaks a block and spreads the break to its neighbours. A hit passes through OnAttacked to
 * StartSmash, which breaks the block at once or leaves the countdown to DoUpdate. Break calls
 * StartSmash on the neighbours with a chain count one higher, then hides the block and returns it
 * to the pool. The count, the elapsed time and the credited attacker travel from block to block
 * this way, and Activate readies a block for its next use.
 */
#include "objects/breakables/smash_block.h"

#include <typeinfo>

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/i_inventory_service.h"
#include "core/base/item_ids.h"
#include "core/base/pool/template_pool.h"
#include "core/combat/hit_box.h"
#include "core/contracts/i_quib.h"
#include "core/projectiles/projectile.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "hero/quib_abilities.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void SmashBlock::Fields(engine::FieldSink& f) {
  AttackDetecterDoodad::Fields(f);
  f.Add("m_disappearEffectTemplate", m_disappearEffectTemplate);
  f.Add("m_hitSfx", m_hitSfx);
  f.Add("m_chainTime", m_chainTime);
  f.Add("m_infiniteChain", m_infiniteChain);
  f.Add("m_smashOnlyOnQuibProjectile", m_smashOnlyOnQuibProjectile);
  f.Add("m_respawn", m_respawn);
  f.Add("m_respawnTime", m_respawnTime);
}

void SmashBlock::Awake() {
  m_cachedCollider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
  m_cachedChildRenderers.clear();
  for (engine::Renderer* renderer : Object().GetComponentsInChildren<engine::Renderer>(true))
    m_cachedChildRenderers.emplace_back(renderer);
}

void SmashBlock::OnInit(const std::vector<DoodadParameters*>* parameters) {
  AttackDetecterDoodad::OnInit(parameters);
  SleepBody();
}

void SmashBlock::Activate() {
  AttackDetecterDoodad::Activate();
  // A reused block still carries the state of its last smash. Were m_isSmooshing left true,
  // StartSmash would turn away the hero's hits. m_continuedChain needs no reset here, since
  // StartSmash clears it.
  m_isSmooshing = false;
  m_elapsedSmooshTime = 0.0f;
  SleepBody();
  Hide(false);
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void SmashBlock::Deactivate() {
  Hide(true);
  AttackDetecterDoodad::Deactivate();
}

void SmashBlock::SleepBody() {
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->Sleep();
}

bool SmashBlock::HeroCanBreakBlocks() {
  IQuib* quib = IQuib::instance();
  if (quib != nullptr && quib->HasAbility(QuibAbilities::BlockBreaker)) return true;
  IInventoryService* items = inventory();
  return items != nullptr && items->GetQuantity(ItemIds::HEAVY_GLOVES) > 0;
}

bool SmashBlock::HeroPaused() {
  // A level scene opened on its own has no manager: it then runs as if never paused.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  // Both flags must hold: a pause that leaves the hero running lets the chain run too.
  return manager.Get() != nullptr && manager->pauseData().paused() && manager->pauseData().pauseQuib();
}

void SmashBlock::OnAttacked(IDoodad* attacker, float damage) {
  (void)damage;
  IQuib* quib = IQuib::instance();
  const IInventoryService* items = inventory();
  const bool gloves = items != nullptr && items->GetQuantity(ItemIds::HEAVY_GLOVES) > 0;
  const bool breaker = quib != nullptr && quib->HasAbility(QuibAbilities::BlockBreaker);
  // Gloves count on either kind of block, the ability only on a plain one. On a projectile-only
  // block, the ability without gloves gives (true && false) || false, so the hit must then come
  // from a projectile.
  bool counts = (breaker && !m_smashOnlyOnQuibProjectile) || gloves;
  if (!counts && m_smashOnlyOnQuibProjectile) counts = dynamic_cast<Projectile*>(attacker) != nullptr;
  if (!counts) return;
  // The filter let only the hero's own shots through, so a projectile here is his: the smash is his.
  StartSmash(quib != nullptr ? dynamic_cast<IDoodad*>(quib) : nullptr, 0, 0.0f);
}

void SmashBlock::StartSmash(IDoodad* attacker, int timesChained, float elapsed) {
  // Stored before a possible Break below, which reads it to credit the neighbours' smashes.
  SetAttacker(attacker);
  const bool byQuib = dynamic_cast<IQuib*>(attacker) != nullptr;
  // A running smash ignores the hero, so a neighbour breaking on his credit cannot restart the
  // block that set it off. With another attacker the smash starts over from the count and time
  // passed in.
  if (m_isSmooshing) {
    if (byQuib) return;
  } else if (timesChained > 0) {
    // A chained start skips the ability check, which applies to direct hits only.
    m_timesChained = timesChained;
    m_isSmooshing = true;
    // Break returns at once while this is set, so a new smash has to clear it.
    m_continuedChain = false;
    m_elapsedSmooshTime = elapsed;
    // The time carried over may already be enough: with a chain time of 0.2 and 0.25 elapsed, the
    // block breaks within this call.
    if (m_chainTime >= 0.0f && elapsed >= m_chainTime) Break();
    if (m_hitSfx) AudioManager::PlayOneShot(m_hitSfx);
    return;
  } else if (!m_smashOnlyOnQuibProjectile && byQuib && !HeroCanBreakBlocks()) {
    return;
  }
  m_timesChained = timesChained;
  m_isSmooshing = true;
  m_continuedChain = false;
  if (timesChained == 0) elapsed = m_chainTime;   // a block hit directly breaks at once
  m_elapsedSmooshTime = elapsed;
  // The sign test matters for direct hits: with a chain time of -1, elapsed is set to -1 as well,
  // and the comparison alone would break a block that must not break by time.
  if (m_chainTime >= 0.0f && elapsed >= m_chainTime) Break();
  if (m_hitSfx) AudioManager::PlayOneShot(m_hitSfx);
}

void SmashBlock::DoUpdate() {
  // Once the chain has been passed on the clock stops, and a pause keeps the elapsed time as it
  // is.
  if (!m_isSmooshing || m_continuedChain || HeroPaused()) return;
  m_elapsedSmooshTime += GameTime::deltaTime();
  if (m_chainTime >= 0.0f && m_elapsedSmooshTime >= m_chainTime) Break();
}

void SmashBlock::Break() {
  if (m_continuedChain) return;
  // The block hit directly has count 0 and passes the chain on. Its neighbours get count 1 and
  // break without starting others, unless the chain is infinite.
  if (m_timesChained <= 0 || m_infiniteChain) {
    const engine::Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const engine::Vec3& direction : directions) {
      // The overshoot is handed on so that frame length does not slow the chain: breaking at 0.23
      // with a chain time of 0.2 starts the neighbour at 0.03, with 0.17 left to wait. After a
      // direct hit the remainder is 0.
      if (SmashBlock* neighbour = FindNeighbour(direction))
        neighbour->StartSmash(attacker(), m_timesChained + 1, m_elapsedSmooshTime - m_chainTime);
    }
  }
  m_continuedChain = true;
  PlayDisappearEffect();
  Hide(true);
  // Comes last, because the neighbour search and the effect above still need the block in its
  // place.
  TemplatePool::Return(this);
}

SmashBlock* SmashBlock::FindNeighbour(engine::Vec3 direction) {
  const HitBox* box = hitBox();
  const engine::Collider* boxCollider = box != nullptr ? box->GetComponent<engine::Collider>() : nullptr;
  // The centre of the hit box's collider can lie away from the object's own position, which serves
  // only when there is no such collider.
  const engine::Vec3 origin = boxCollider != nullptr ? boxCollider->GetBounds().center : GetTransform().Position();
  // A block on layer 9, for example, adds bit 0x200 and searches with 0x10700.
  const std::uint32_t mask = (1u << std::uint32_t(Object().Layer())) | NEIGHBOUR_LAYERS;
  const int n = engine::Physics::RaycastAll(origin, direction, m_neighbourHits, NEIGHBOUR_REACH, mask);
  for (int i = 0; i < n && i < int(m_neighbourHits.size()); ++i) {
    engine::SceneObject* hit = m_neighbourHits[std::size_t(i)].Object();
    SmashBlock* other = hit != nullptr ? hit->GetComponent<SmashBlock>() : nullptr;
    // The ray starts inside this block, so its own colliders may be among the hits.
    if (other == nullptr || other == this) continue;
    // Exactly this class: a devolution block never chains into a plain one, nor the reverse.
    if (typeid(*other) == typeid(*this)) return other;
  }
  return nullptr;
}

void SmashBlock::PlayDisappearEffect() {
  const engine::TemplateAsset* asset = m_disappearEffectTemplate.Get();
  engine::SceneObject* root = asset != nullptr ? asset->Root() : nullptr;
  TemplatePoolable* templ = root != nullptr ? root->GetComponent<TemplatePoolable>() : nullptr;
  if (templ == nullptr) return;
  TemplatePoolable* effect = TemplatePool::Get(templ, GetTransform().Position(), engine::Quat{});
  if (auto* anim = dynamic_cast<OvAnim*>(effect)) {
    anim->Play();
    TemplatePool::ReturnInSeconds(effect, DISAPPEAR_EFFECT_SECONDS);
  }
}

void SmashBlock::Hide(bool hidden) {
  for (const engine::Ref<engine::Renderer>& renderer : m_cachedChildRenderers)
    if (engine::Renderer* r = renderer.Get()) r->SetEnabled(!hidden);
  // Collider and hit box follow the renderers, so a hidden block neither stands in the way nor
  // takes hits.
  if (engine::Collider* collider = m_cachedCollider.Get()) collider->SetEnabled(!hidden);
  if (HitBox* box = hitBox()) box->Disable(hidden);
}

}  // namespace game
