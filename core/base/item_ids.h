#pragma once

#include <array>
#include <string_view>

namespace game {

/// The item ids the code asks the inventory about. The item tables, the save file and the shops spell
/// them exactly like this (note the lower-case "heartPiece", unlike the instant-use pickup
/// "HeartPiece"), so code names them only through these constants.
struct ItemIds {
  /// The pixels the hero collects in a level; the level statistics roll them back at a death or a quit.
  static constexpr std::string_view COIN = "coin";
  /// The potion the hero drinks by himself when a hit would kill him.
  static constexpr std::string_view AUTO_POTION = "AutoPotion";
  /// Each one held raises the hero's maximum health by one.
  static constexpr std::string_view HEART_PIECE = "heartPiece";
  /// Halves the damage enemies deal to the hero.
  static constexpr std::string_view POWER_RING = "PowerRing";
  /// Fast attacks in the second form.
  static constexpr std::string_view SPEED_GLOVES = "SpeedGloves";
  /// Fast attacks in the third form.
  static constexpr std::string_view WIND_SABER = "WindSaber";
  /// Lets the third form bat enemy shots back with his strikes.
  static constexpr std::string_view BAT = "Bat";
  /// The permanent sword upgrade: a strike at full health also throws a sword.
  static constexpr std::string_view CERBERUS = "Cerberus";

  /// The healing potions: the plain one (spelt with a lower-case first letter) and the stronger one.
  static constexpr std::string_view HEALTH_POTION = "healthPotion";
  static constexpr std::string_view HYPER_POTION = "HyperPotion";
  /// Soak up hits.
  static constexpr std::string_view SPONGE = "Sponge";
  static constexpr std::string_view SUPER_SPONGE = "SuperSponge";
  /// Takes the hero out of a level.
  static constexpr std::string_view ESCAPE_WARP = "EscapeWarp";
  /// Point the way to the level's villagers and treasure.
  static constexpr std::string_view VILLAGER_DETECTOR = "VillagerDetector";
  static constexpr std::string_view TREASURE_DETECTOR = "TreasureDetector";
  static constexpr std::string_view BIT_FORCE = "BitForce";
  static constexpr std::string_view FIRE_ORBS = "FireOrbs";

  /// The permanent upgrades not named above.
  static constexpr std::string_view MIDAS = "Midas";
  /// Every fresh save owns it.
  static constexpr std::string_view MAGNET_BRACELET = "MagnetBracelet";
  static constexpr std::string_view HEAVY_GLOVES = "HeavyGloves";

  /// Pickups used the moment they are collected; in no item table. "HeartPiece" differs from the
  /// currency "heartPiece" in its first letter.
  static constexpr std::string_view SMALL_FOOD = "SmallFood";
  static constexpr std::string_view LARGE_FOOD = "LargeFood";
  static constexpr std::string_view HEART_PIECE_PICKUP = "HeartPiece";

  /// The town shop's heart containers, offered one after the other. None is ever held: adding one adds a
  /// heart piece instead.
  static constexpr std::string_view FIRST_HEART_CONTAINER = "FirstHeartContainer";
  static constexpr std::string_view SECOND_HEART_CONTAINER = "SecondHeartContainer";
  static constexpr std::string_view THIRD_HEART_CONTAINER = "ThirdHeartContainer";
  static constexpr std::array<std::string_view, 3> HEART_CONTAINERS = {FIRST_HEART_CONTAINER, SECOND_HEART_CONTAINER,
                                                                       THIRD_HEART_CONTAINER};

  /// True for the three heart-container ids.
  static constexpr bool IsHeartContainer(std::string_view id) {
    for (std::string_view container : HEART_CONTAINERS) {
      if (id == container) return true;
    }
    return false;
  }
};

}  // namespace game
