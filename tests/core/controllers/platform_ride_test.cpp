#include <gtest/gtest.h>

#include <vector>

#include "core/base/fixed_update_runner.h"
#include "core/base/fixed_update_service.h"
#include "core/contracts/handle_character_controller_hit.h"
#include "tests/core/controllers/controller_room.h"

namespace game {
namespace {

using test::ControllerRoom;

/// A platform that carries its riders the way moving platforms do. Within one physics step:
///   early phase          drop the riders that did not touch it during the last step
///   controllers          move by their velocity and tell the platform "HandleHit" when they stand on it
///   platform hook        the platform moves (its component comes after the controllers)
///   late phase           each rider's controller position moves by the platform's displacement, once
class CarryingPlatform final : public engine::Component, public HandleCharacterControllerHit {
public:
  void Attach(FixedUpdateService& service) {
    service.AddEarlyFixedUpdate(*this, &CarryingPlatform::Early);
    service.AddLateFixedUpdate(*this, &CarryingPlatform::Late);
  }
  void HandleHit(engine::SceneObject& character) override {
    for (Rider& r : m_riders)
      if (r.object.Get() == &character) {
        r.touched = true;
        return;
      }
    m_riders.push_back({engine::Ref<engine::SceneObject>(&character), true});
  }
  void FixedUpdate() override {
    m_displacement = velocity * engine::Time::fixedDeltaTime();
    GetTransform().SetPosition(GetTransform().Position() + engine::Vec3(m_displacement, 0));
  }
  engine::Vec2 velocity{};

private:
  struct Rider {
    engine::Ref<engine::SceneObject> object;
    bool touched;
  };
  void Early() {
    std::erase_if(m_riders, [](const Rider& r) { return !r.touched || r.object.Get() == nullptr; });
    for (Rider& r : m_riders) r.touched = false;
  }
  void Late() {
    for (const Rider& r : m_riders)
      if (engine::SceneObject* o = r.object.Get())
        if (auto* c = o->GetComponent<BaseController>()) c->SetPosition(c->position() + m_displacement);
    m_displacement = {};
  }
  std::vector<Rider> m_riders;
  engine::Vec2 m_displacement{};
};

TEST(PlatformRide, ARiderKeepsItsOffsetAndItsSkinInEveryDirection) {
  ControllerRoom room;
  engine::Engine& e = room.scene.engine;
  e.SetExecutionOrder(typeid(EarlyFixedUpdateRunner), EarlyFixedUpdateRunner::EXECUTION_ORDER);
  e.SetExecutionOrder(typeid(LateFixedUpdateRunner), LateFixedUpdateRunner::EXECUTION_ORDER);
  engine::SceneObject& phases = e.CreateObject("FixedUpdate");
  phases.AddComponent<EarlyFixedUpdateRunner>();
  phases.AddComponent<LateFixedUpdateRunner>();
  FixedUpdateService& service = phases.AddComponent<FixedUpdateService>();

  // High above the room; the rider rests on the platform at the skin width.
  RigidbodySkinnedBoxController& rider = room.Controller({0.3f, 20.25f + 0.5f + ControllerRoom::SKIN});
  engine::BoxCollider& deck = room.scene.Box("platform", {0, 20, 0}, {3, 0.5f, 1}, 16);
  CarryingPlatform& platform = deck.Object().AddComponent<CarryingPlatform>();
  platform.Attach(service);
  rider.SetVelocity({0, -0.5f});  // the actions' gravity keeps pressing it down

  const engine::Vec2 directions[] = {{-2, 0}, {2, 0}, {0, 2}, {0, -2}};
  const float offset = rider.position().x - deck.GetTransform().Position().x;
  for (const engine::Vec2 v : directions) {
    platform.velocity = v;
    for (int i = 0; i < 25; ++i) {
      room.scene.Steps(1);
      SCOPED_TRACE(testing::Message() << "velocity (" << v.x << ", " << v.y << ") step " << i);
      ASSERT_NEAR(rider.position().x - deck.GetTransform().Position().x, offset, 1e-4f);
      ASSERT_NEAR(ControllerRoom::Bottom(rider) - (deck.GetTransform().Position().y + 0.25f), ControllerRoom::SKIN,
                  1e-4f);
    }
  }
}

}  // namespace
}  // namespace game
