#pragma once

#include <string>
#include <vector>

#include "engine/core/scene/ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

/// The two kinds of plate, which count push blocks differently.
enum class PlateKind { pressure, toggle };

/// Whether `collider` holds a plate of `kind` down: the hero's controller collider; a collider carrying
/// an enemy whose plate flag for the kind is set; a collider whose parent carries a push block (pressure
/// plates only) or whose own object does (toggle plates only). Weight plays no part.
bool CountsOnPlate(engine::Collider& collider, PlateKind kind);

/// The colliders now counted on one plate, fed by the plate's trigger entry and exit calls. The engine
/// sends the exit also when a collider on the plate is disabled, deactivated (a push block returned to
/// its pool) or destroyed (an enemy killed on it); an entry whose collider is gone all the same is
/// dropped whenever the list is read.
class PlateContacts {
public:
  PlateContacts(PlateKind kind, std::string plateClass) : m_kind(kind), m_plateClass(std::move(plateClass)) {}

  /// Appends `collider` when it counts; returns whether the list changed. A counted collider already on
  /// the list logs that entries and exits are out of step (a warning for the hero or a push block on a
  /// pressure plate, an error otherwise) and changes nothing.
  bool Enter(engine::Collider& collider, const engine::SceneObject* plate);
  /// Removes `collider`; returns whether the list changed. A counted collider not on the list logs an
  /// error and changes nothing; one that never counted is ignored.
  bool Exit(engine::Collider& collider, const engine::SceneObject* plate);
  /// Drops the entries whose collider is gone; returns whether any was.
  bool DropDead();

  /// The live colliders on the plate.
  const std::vector<engine::Ref<engine::Collider>>& colliders();
  bool empty() { return colliders().empty(); }

private:
  bool Contains(const engine::Collider& collider) const;

  PlateKind m_kind;
  std::string m_plateClass;
  std::vector<engine::Ref<engine::Collider>> m_colliders;
};

}  // namespace game
