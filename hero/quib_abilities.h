#pragma once

#include <array>
#include <string_view>

namespace game {

/// The ability ids a form of the hero may list in the level table. Each is its name with a lower-case
/// first letter; the actions, the combat and level objects ask QuibStats.HasAbility for them.
struct QuibAbilities {
  static constexpr std::string_view Punch = "punch";
  static constexpr std::string_view Weapon = "weapon";
  static constexpr std::string_view LedgeGrab = "ledgeGrab";
  static constexpr std::string_view Run = "run";
  static constexpr std::string_view LongJump = "longJump";
  static constexpr std::string_view DashAttack = "dashAttack";
  static constexpr std::string_view SeeEnemyHealth = "seeEnemyHealth";
  static constexpr std::string_view WallJump = "wallJump";
  static constexpr std::string_view SmallWallJump = "smallWallJump";
  static constexpr std::string_view WallSlide = "wallSlide";
  static constexpr std::string_view SlowWallSlide = "slowWallSlide";
  static constexpr std::string_view DoubleJump = "doubleJump";
  static constexpr std::string_view ComboAttack = "comboAttack";
  static constexpr std::string_view AreaBlastAttack = "areaBlastAttack";
  static constexpr std::string_view HasEyes = "hasEyes";
  static constexpr std::string_view VerticalAttacks = "verticalAttacks";
  static constexpr std::string_view BlockBreaker = "blockBreaker";
  static constexpr std::string_view AutoBlockBreaker = "autoBlockBreaker";
  static constexpr std::string_view Evolve = "evolve";
  static constexpr std::string_view Push = "push";
  static constexpr std::string_view GrabBlock = "grabBlock";
  static constexpr std::string_view SlamAttack = "slamAttack";
  static constexpr std::string_view Heavy = "heavy";
  static constexpr std::string_view InstaEvo = "instaEvo";
  static constexpr std::string_view FastAttack = "fastAttack";

  /// Every id, in the order the debug tools list them.
  static constexpr std::array<std::string_view, 25> allAbilities() {
    return {Punch,      Weapon,         LedgeGrab,       Run,          LongJump,        DashAttack,      SeeEnemyHealth,
            WallJump,   DoubleJump,     ComboAttack,     AreaBlastAttack, HasEyes,      VerticalAttacks, BlockBreaker,
            AutoBlockBreaker, Evolve,   Push,            SlowWallSlide, SmallWallJump,  SlamAttack,      GrabBlock,
            Heavy,      InstaEvo,       FastAttack,      WallSlide};
  }
  /// Whether `id` is one of allAbilities (exact letter case).
  static constexpr bool IsKnown(std::string_view id) {
    for (std::string_view known : allAbilities())
      if (known == id) return true;
    return false;
  }
};

}  // namespace game
