#pragma once

#include "engine/core/scene/ref.h"
#include "menus/hud/hud_models.h"

namespace game {

class HealthController;

/// The hero's health controller: his own as a character, else the one on his object; null without a hero.
HealthController* HeroHealthController();

/// A model's hand-over of health listeners to the hero's health controller. It remembers the controller
/// it added to through a Ref, so taking a listener off after the hero is gone touches nothing; without a
/// hero both do nothing.
class HeroHealthLink {
public:
  void Add(const ILifeModel::HealthListener& listener);
  void Remove(const ListenerKey& key);

private:
  engine::Ref<HealthController> m_controller;
};

}  // namespace game
