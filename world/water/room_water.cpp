/*
 * Fills a room with water from its floor up to this object's height, moves that height when an id
 * event names a known place, and takes the hero in and out of swimming. Awake prepares the trigger
 * box, the quad and the table of places; Start turns the box on and spawns the waving surface.
 * FixedUpdate moves the object, refits box and quad, then tests the hero against the box. The
 * trigger callbacks report crossings as well, and both routes end in QuibEnter and QuibExit, which
 * act at most once per fixed step.
 */
#include "world/water/room_water.h"

#include "core/base/game_time.h"
#include "core/base/i_gameplay_manager.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/base/layers/quib_layers.h"
#include "core/controllers/base_controller.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/shader.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "framework/events/pause_event.h"
#include "hero/quib.h"
#include "hero/quib_movement_controller.h"
#include "presentation/anim/anim.h"
#include "presentation/audio/audio_singleton.h"
#include "world/rooms/pixel_room.h"
#include "world/water/bruiser_quib_water.h"
#include "world/water/liquid.h"

namespace game {

namespace {

constexpr float RESIZE_TOLERANCE = 1e-10f;   // squared distance under which the box is left alone
constexpr float ARRIVED = 0.001f;            // squared distance at which the water stops moving
constexpr float MAX_ENTRY_FALL = -3.0f;      // the hero's fall speed on entering, units per second
constexpr float SPLASH_LIFETIME = 5.0f;
constexpr float SPLASH_SFX_INTERVAL = 1.0f;

/// Overlap in the gameplay plane: the water's box sits far behind the characters in depth.
bool Overlap2D(const engine::Bounds& a, const engine::Bounds& b) {
  // The comparisons are inclusive: a hero whose box only touches the water's edge counts as in it.
  const engine::Vec3 alo = a.Min(), ahi = a.Max(), blo = b.Min(), bhi = b.Max();
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y;
}

float SquaredDistance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool IsPaused() {
  // Without a gameplay manager the game counts as running, so the water still moves.
  const engine::Ref<IGameplayManager> manager = IGameplayManager::instance();
  return manager.Get() != nullptr && manager->pauseData().paused();
}

BaseController* HeroController(Quib& hero) {
  QuibMovementController* movement = hero.quibMovementController();
  return movement != nullptr ? movement->controller() : nullptr;
}

}  // namespace

void RoomWater::Fields(engine::FieldSink& f) {
  f.Add("m_parentRoom", m_parentRoom);
  f.Add("m_eventPositions", m_eventPositions);
  f.Add("m_speed", m_speed);
  f.Add("m_waterSurfaceTemplate", m_waterSurfaceTemplate);
  f.Add("m_splashEffectTemplate", m_splashEffectTemplate);
  f.Add("splashSfxLastPlayed", splashSfxLastPlayed);
}

void RoomWater::Awake() {
  auto* box = GetComponent<engine::BoxCollider>();
  if (box != nullptr) {
    // Kept off until Start, by which time ResizeCollider has fitted the box to the room.
    box->SetEnabled(false);
    box->SetIsTrigger(true);
  }
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  Object().SetLayer(QuibLayers::_water);
  if (box != nullptr) m_boxCollider = engine::Ref<engine::BoxCollider>(*box);
  else engine::Log::Error("RoomWater '" + Object().Name() + "': no box collider; it holds no hero", &Object());

  // The engine's quad has no collider of its own, so it needs no trigger set-up: the box is the water.
  engine::SceneObject& quad = engine::CreatePrimitive(engine::PrimitiveType::Quad, "WaterQuad");
  quad.GetTransform().SetParent(&GetTransform(), false);
  quad.SetLayer(Object().Layer());
  if (auto* renderer = quad.GetComponent<engine::MeshRenderer>()) {
    engine::MaterialRef material = engine::Material::Create(engine::Shader::Find(SHADER), "RoomWater");
    material->SetColor(engine::Color(0.0f, 0.2901961f, 1.0f, 0.26666668f));
    renderer->SetSharedMaterial(material);
  }
  m_quadObject = engine::Ref<engine::SceneObject>(quad);

  if (m_parentRoom.Get() == nullptr)
    engine::Log::Error("RoomWater '" + Object().Name() +
                           "': m_parentRoom is not set; the water keeps its authored size",
                       &Object());
  // Comes after m_boxCollider and m_quadObject are set, because it resizes through those two
  // references.
  ResizeCollider();

  // One already on the object is kept with its own values. It deals with the level 3 hero, whom
  // QuibEnter turns away.
  if (GetComponent<BruiserQuibWater>() == nullptr) Object().AddComponent<BruiserQuibWater>();

  for (const KeyedTransform& entry : m_eventPositions) {
    engine::SceneObject* target = entry.transformValue.Get();
    // The first entry for an id wins; later ones with that id are passed over, like those with an
    // empty id or no object. Positions are read only here, so moving a named object afterwards
    // does not change the height.
    if (entry.idKey.empty() || target == nullptr || m_eventPositionsDictionary.contains(entry.idKey)) continue;
    const engine::Vec3 p = target->GetTransform().Position();
    m_eventPositionsDictionary.emplace(entry.idKey, engine::Vec2{p.x, p.y});
  }
  const engine::Vec3 own = GetTransform().Position();
  // The first target is where the water already stands, so it keeps its height until an event
  // names another place.
  m_targetPosition = {own.x, own.y};
  if (!m_splashEffectTemplate)
    engine::Log::Warning("RoomWater '" + Object().Name() + "' has no splash template; splashes only sound",
                         &Object());
}

void RoomWater::OnEnable() {
  IRoomWater::SetCurrent(*this);
  // The flag keeps a repeated call from adding a second listener.
  if (!m_listening) {
    EventBus::instance().AddListener<IdEvent>(*this, &RoomWater::HandleIdEvent);
    m_listening = true;
  }
}

void RoomWater::OnDisable() {
  IRoomWater::ClearCurrent(*this);
  // A water switched off around the hero (its room deactivating as he walks on) reports no trigger exit
  // and runs no more steps, so it lets him out here or he would swim on in the next room.
  if (HeroSwimsInside()) QuibExit();
  if (m_listening) {
    EventBus::instance().RemoveListener<IdEvent>(*this, &RoomWater::HandleIdEvent);
    m_listening = false;
  }
}

void RoomWater::Start() {
  if (engine::BoxCollider* box = m_boxCollider.Get()) box->SetEnabled(true);
  if (!m_waterSurfaceTemplate) return;
  const engine::Vec3 at = GetTransform().Position() + engine::Vec3{-0.5f, 0.5f, 0.501f};
  engine::SceneObject* surface = engine::Instantiate(m_waterSurfaceTemplate.Get(), at, engine::Quat{});
  if (surface == nullptr) return;
  surface->GetTransform().SetParent(&GetTransform(), true);
  // Comes last because SpawnWater reads the surface's world x to place its columns.
  if (Liquid* liquid = surface->GetComponent<Liquid>()) liquid->SpawnWater(targetSize().x);
}

engine::Vec3 RoomWater::targetSize() {
  const engine::Vec3 p = GetTransform().Position();
  PixelRoom* room = m_parentRoom.Get();
  // Without a room the box's own size is used, so the surface spawned in Start still gets a width.
  if (room == nullptr) return m_boxCollider.Get() != nullptr ? m_boxCollider->Size() : engine::Vec3{};
  const engine::Bounds b = room->ComputeBounds();
  // With the room's floor at -4 and this object at y = 1 the height is 5, and targetCenter gives y
  // = -1.5. The box then spans -4 to 1, so its top edge is this object's height.
  return {b.Size().x, p.y - b.Min().y, 255.0f};
}

engine::Vec3 RoomWater::targetCenter() {
  const engine::Vec3 p = GetTransform().Position();
  PixelRoom* room = m_parentRoom.Get();
  if (room == nullptr) return p;
  const engine::Bounds b = room->ComputeBounds();
  return {b.center.x, (b.Min().y + p.y) / 2.0f, -1000.0f};
}

void RoomWater::ResizeCollider() {
  // Without a room there is nothing to fill: the collider and the quad keep what the author gave them.
  if (m_parentRoom.Get() == nullptr) return;
  const engine::Vec3 center = targetCenter();
  const engine::Vec3 size = targetSize();
  if (engine::BoxCollider* box = m_boxCollider.Get()) {
    // The box takes its centre relative to the object. Only the position is subtracted, so this
    // relies on an object without rotation or scale.
    const engine::Vec3 local = center - GetTransform().Position();
    if (SquaredDistance(box->Center(), local) >= RESIZE_TOLERANCE) box->SetCenter(local);
    if (SquaredDistance(box->Size(), size) >= RESIZE_TOLERANCE) box->SetSize(size);
  }
  if (engine::SceneObject* quad = m_quadObject.Get()) {
    // The quad is placed in world coordinates, so it takes the centre as it is, unlike the box.
    quad->GetTransform().SetPosition(center);
    quad->GetTransform().SetLocalScale(size);
  }
}

float RoomWater::waterLevel() const {
  const engine::BoxCollider* box = m_boxCollider.Get();
  // Once the box is fitted to a room its top is the object's own y, which is also the answer when
  // there is no box.
  return box != nullptr ? box->GetBounds().Max().y : GetTransform().Position().y;
}

void RoomWater::FixedUpdate() {
  // A pause holds only the movement; the test of the hero below still runs.
  if (!IsPaused()) {
    const engine::Vec3 p = GetTransform().Position();
    const engine::Vec3 target{m_targetPosition.x, m_targetPosition.y, 0.0f};
    // The distance is squared, so the water rests once it is within about 0.03 units of the
    // target.
    if (SquaredDistance(p, target) > ARRIVED) {
      const engine::Vec3 gap = target - p;
      const float length = gap.Length();
      const float step = m_speed * GameTime::fixedDeltaTime();
      // With a step of 0.04, a gap of 3 closes by 0.04, while a gap of 0.035 lands on the target
      // instead of passing it. The length cannot be 0 here, since the test above lets only a
      // larger gap through.
      const engine::Vec3 next = length <= step ? target : p + gap * (step / length);
      GetTransform().SetPosition({next.x, next.y, 0.0f});
      // The floor stays while the surface moves, so both the size and the centre change with every
      // move.
      ResizeCollider();
    }
  }

  Quib* hero = Quib::instance();
  BaseController* controller = hero != nullptr ? HeroController(*hero) : nullptr;
  engine::Collider* heroCollider = controller != nullptr ? controller->collider() : nullptr;
  const engine::BoxCollider* box = m_boxCollider.Get();
  if (heroCollider == nullptr || box == nullptr) return;
  const bool inBounds = Overlap2D(box->GetBounds(), heroCollider->GetBounds());
  const bool swimming = hero->quibMovementController()->nonBruiserQuibIsSwimming();
  // The level matters only for entering: a swimming hero outside the box is let out whatever his
  // level.
  if (inBounds && !swimming && hero->level() < 3) QuibEnter(*heroCollider);
  else if (!inBounds && swimming) QuibExit();
}

bool RoomWater::HeroSwimsInside() {
  Quib* hero = Quib::instance();
  BaseController* controller = hero != nullptr ? HeroController(*hero) : nullptr;
  const engine::Collider* heroCollider = controller != nullptr ? controller->collider() : nullptr;
  const engine::BoxCollider* box = m_boxCollider.Get();
  if (heroCollider == nullptr || box == nullptr) return false;
  // Both tests are needed: a hero swimming in another room's water must not be let out when this
  // one is switched off.
  return hero->quibMovementController()->nonBruiserQuibIsSwimming() &&
         Overlap2D(box->GetBounds(), heroCollider->GetBounds());
}

bool RoomWater::IsQuibCollider(const engine::Collider& other) {
  Quib* hero = Quib::instance();
  BaseController* controller = hero != nullptr ? HeroController(*hero) : nullptr;
  // Compares addresses, so any other collider the hero may carry does not count.
  return controller != nullptr && controller->collider() == &other;
}

void RoomWater::OnTriggerEnter(engine::Collider& other) {
  const engine::Bounds b = other.GetBounds();
  // The point takes x and z from the collider's own centre, so only height decides. A body
  // spanning 1 to 3 splashes at a water level of 2.5, but not at 4, where it is wholly under the
  // surface.
  if (b.Contains({b.center.x, waterLevel(), b.center.z})) PlaySplash(other);
  QuibEnter(other);
}

void RoomWater::QuibEnter(engine::Collider& other) {
  Quib* hero = Quib::instance();
  // A match also proves that the movement controller exists, which is why it is used unchecked
  // below.
  if (hero == nullptr || !IsQuibCollider(other)) return;
  QuibMovementController* movement = hero->quibMovementController();
  if (movement->nonBruiserQuibIsSwimming() || hero->isDying()) return;
  // A hero still jumping up is refused for now; FixedUpdate and OnTriggerStay try again on later
  // steps.
  if (movement->isJumpingUp || (hero->level() != 1 && hero->level() != 2)) return;
  // FixedUpdate and the trigger callbacks can all arrive in one step, and only the first gets
  // through. The stamp is set after the refusals above, so a refused call does not use up the
  // step.
  if (engine::Time::fixedStepCount() == m_entryStep) return;
  m_entryStep = engine::Time::fixedStepCount();
  engine::Log::Info(RealTimeText() + " Quib entered water.", &Object());
  // Every hero action reads the base velocity and the movement controller writes it into the box
  // controller each step, so the cap goes to both or the next step undoes it.
  if (movement->baseVelocity.y < MAX_ENTRY_FALL) movement->baseVelocity.y = MAX_ENTRY_FALL;
  if (BaseController* controller = movement->controller(); controller != nullptr) {
    // Falling is negative: -8 becomes -3, while -2 and upward speeds are kept, and x is left
    // alone.
    const engine::Vec2 v = controller->velocity();
    if (v.y < MAX_ENTRY_FALL) controller->SetVelocity({v.x, MAX_ENTRY_FALL});
  }
  movement->EnterWater();
}

void RoomWater::OnTriggerStay(engine::Collider& other) {
  Quib* hero = Quib::instance();
  // These tests only leave out calls that QuibEnter would refuse anyway.
  if (hero == nullptr || !IsQuibCollider(other) || hero->level() == 3) return;
  QuibMovementController* movement = hero->quibMovementController();
  if (movement->isJumpingUp || movement->nonBruiserQuibIsSwimming()) return;
  QuibEnter(other);
}

void RoomWater::OnTriggerExit(engine::Collider& other) {
  if (IsQuibCollider(other)) QuibExit();
}

void RoomWater::QuibExit() {
  Quib* hero = Quib::instance();
  // Leaving has its own stamp, so an entry and an exit can both happen in one step, but not two
  // exits.
  if (hero == nullptr || engine::Time::fixedStepCount() == m_exitStep) return;
  m_exitStep = engine::Time::fixedStepCount();
  engine::Log::Info(RealTimeText() + " Quib exited water.", &Object());
  // Each caller has already reached the hero's collider through the movement controller, so it is
  // not null here.
  hero->quibMovementController()->ExitWater();
}

void RoomWater::PlaySplash(engine::Collider& other) {
  const int layer = other.Object().Layer();
  // Only bodies on the two character layers get the effect; the sound below is open to any
  // collider.
  if (m_splashEffectTemplate &&
      (layer == QuibLayers::_enemyCharacterControllers || layer == QuibLayers::_friendlyCharacterControllers)) {
    engine::SceneObject* splash = engine::Instantiate(m_splashEffectTemplate.Get(), &Object());
    if (splash != nullptr) {
      splash->GetTransform().SetPosition({other.GetBounds().center.x, waterLevel(), 0.0f});
      if (Anim* anim = splash->GetComponent<Anim>()) anim->Play();
      engine::Destroy(splash, SPLASH_LIFETIME);
    }
  }
  const float now = GameTime::gameTime();
  // One timer serves all bodies: two characters falling in within a second each get an effect, but
  // share one sound.
  if (now - splashSfxLastPlayed >= SPLASH_SFX_INTERVAL) {
    splashSfxLastPlayed = now;
    if (AudioSingleton* audio = AudioSingleton::instance()) audio->PlaySound(AudioSingletonEnum::WaterSplash, true);
  }
}

void RoomWater::HandleIdEvent(const IdEvent& e) {
  auto it = m_eventPositionsDictionary.find(e.eventId());
  // Only the target changes here; FixedUpdate does the moving, so an event during a move turns the
  // water from where it stands. An unknown id changes nothing.
  if (it != m_eventPositionsDictionary.end()) m_targetPosition = it->second;
}

}  // namespace game
