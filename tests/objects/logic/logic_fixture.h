#pragma once

#include <string>
#include <vector>

#include "core/contracts/i_npc.h"
#include "core/doodads/doodad.h"
#include "engine/core/math/bounds.h"
#include "engine/core/scene/component.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game::test {

/// Hears every id raised while it lives, in order.
struct IdRecorder final : engine::Component {
  void Awake() override { EventBus::instance().AddListener<IdEvent>(*this, &IdRecorder::OnId); }
  void OnDestroy() override { EventBus::instance().RemoveListener<IdEvent>(*this, &IdRecorder::OnId); }
  void OnId(const IdEvent& e) { ids.push_back(e.eventId()); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(ids);
    return out;
  }
  std::vector<std::string> ids;
};

/// An enemy as the plates and spawners see it: its plate flags, its loot flag and what it was given.
struct EnemyStub final : Doodad, INpc {
  void OnInit(const std::vector<DoodadParameters*>* parameters) override {
    Doodad::OnInit(parameters);
    ++inits;
    given = parameters != nullptr ? *parameters : std::vector<DoodadParameters*>{};
  }
  bool triggersPressurePlates() const override { return pressesPlates; }
  bool triggersTogglePlates() const override { return pressesTogglePlates; }
  bool dropsLoot() const override { return loot; }
  void SetDropsLoot(bool drops) override { loot = drops; }

  bool pressesPlates = true;
  bool pressesTogglePlates = true;
  bool loot = true;
  int inits = 0;
  std::vector<DoodadParameters*> given;
};

/// A pooling level object that counts its initialisations.
struct PooledThing final : Doodad {
  bool supportsPooling() override { return true; }
  void OnInit(const std::vector<DoodadParameters*>* parameters) override {
    Doodad::OnInit(parameters);
    ++inits;
    given = parameters != nullptr ? parameters->size() : 0;
  }
  int inits = 0;
  std::size_t given = 0;
};

/// A follow camera whose view the test sets (named apart from the water fixture's stub, which the same
/// suite links: two classes of one name break the one-definition rule).
struct ShooterCameraStub final : engine::Component, IQuibCamera {
  void Awake() override { IQuibCamera::Install(*this); }
  void OnDestroy() override { IQuibCamera::Uninstall(*this); }
  engine::Bounds cameraBounds() override { return view; }
  void SetFollowQuib(bool) override {}
  engine::Bounds view{{0, 0, 0}, {20, 12, 0}};
};

}  // namespace game::test
