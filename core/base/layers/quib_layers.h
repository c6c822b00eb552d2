#pragma once

#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

/// The game's physics layer numbers and the two default collision masks. Scene objects, templates and
/// collision masks of every subsystem use these numbers; the layer names and the pairs that never collide
/// live in the project settings (data/project.json, "layers" and "ignoreCollisions").
struct QuibLayers {
  static constexpr int _water = 4;
  static constexpr int _ignoreQuib = 8;          // blocks enemies, not the hero
  static constexpr int _friendlyHitBoxes = 9;
  static constexpr int _terrain = 10;
  static constexpr int _doodadsTrigger = 12;
  static constexpr int _doodadsCollide = 16;     // push blocks and other level objects solid as terrain
  static constexpr int _enemyHitBoxes = 17;
  static constexpr int _loot = 18;
  static constexpr int _friendlyCharacterControllers = 20;
  static constexpr int _enemyAttackColliders = 21;
  static constexpr int _friendlyAttackColliders = 22;
  static constexpr int _enemyCharacterControllers = 23;
  static constexpr int _lootIgnoreQuib = 25;
  static constexpr int _lava = 27;
  static constexpr int _ignoreProjectiles = 28;
  static constexpr int TouchControls = 30;         // the on-screen gamepad, drawn by its own camera alone

  /// What blocks the hero: layers 10, 16 and 28.
  static constexpr std::uint32_t _defaultLayerMask = 0x10010400u;
  /// What blocks an enemy: layers 8, 10, 16 and 28.
  static constexpr std::uint32_t _defaultNpcLayerMask = 0x10010500u;
  /// Terrain and colliding level objects (layers 10 and 16).
  static constexpr std::uint32_t TERRAIN_MASK = 0x10400u;
  /// The hero's character controller (layer 20).
  static constexpr std::uint32_t QUIB_CONTROLLER_MASK = 0x100000u;

  /// Sets the layer of `parent`'s object and of every descendant, inactive ones included. Null does nothing.
  static void SetAllChildrenToLayer(engine::Transform* parent, int layer);
  /// True for the enemy layers 17, 21 and 23. An index outside 0..31 logs an error and gives false.
  static bool IsEnemy(int layer);
};

/// Engine tag names. Only "EditorOnly" is compared by code: editor preview instances carry it.
struct QuibTags {
  static constexpr const char* Room = "Room";
  static constexpr const char* EditorOnly = "EditorOnly";
  static constexpr const char* Npc = "Npc";
};

}  // namespace game
