/*
 * Gives code that asks an animation for a clip one shared spelling of each name. A value has to
 * match the name the clip is authored with, so changing one here means renaming the clips as well.
 */
#pragma once

namespace game {

/// The clip names that character animations share.
struct CharacterAnimations {
  static constexpr const char* IDLE = "idle";
  static constexpr const char* WALK = "walk";
  static constexpr const char* JUMP_ANTICIPATION = "jumpAnticipation";
  // The text is not always the constant's name in camel case, as here and in DOUBLE_JUMP_UP, DEATH
  // and WALL_JUMP_OFF; search the clips by value.
  static constexpr const char* JUMP_UP = "jumpUpLoop";
  static constexpr const char* DOUBLE_JUMP_UP = "jumpDoubleFlip";
  static constexpr const char* JUMP_APEX = "jumpApex";
  static constexpr const char* FALL_LOOP = "fallLoop";
  static constexpr const char* LAND = "land";
  static constexpr const char* GET_HIT = "getHit";
  static constexpr const char* DEATH = "die";
  // CharacterAnimationController::Attack falls back to this when the animation lacks
  // ATTACK_UNARMED. The collider tag ATTACK_TAG has the same text but is a separate constant.
  static constexpr const char* ATTACK = "attack";
  static constexpr const char* ATTACK_SWORD = "attackSword";
  static constexpr const char* ATTACK_AXE = "attackAxe";
  static constexpr const char* ATTACK_BOW = "attackBow";
  static constexpr const char* ATTACK_UNARMED = "attackUnarmed";
  static constexpr const char* LEDGE_GRAB = "ledgeGrab";
  static constexpr const char* ATTACK_PROJECTILE = "attackProjectile";
  static constexpr const char* RUN = "run";
  static constexpr const char* SCARED = "scared";
  static constexpr const char* SURPRISED = "suprised";  // the clips are authored with this spelling
  static constexpr const char* WALL_JUMP_ON = "wallJumpOn";
  static constexpr const char* WALL_JUMP_CLING = "wallJumpCling";
  static constexpr const char* WALL_JUMP_OFF = "wallJumpJumpOff";
  static constexpr const char* TRIUMPH = "triumph";
  static constexpr const char* EVOLVE = "evolve";
  static constexpr const char* SPAWN = "spawn";
  static constexpr const char* ATTACK_SWORD_COMBO_1 = "attackCombo1";
  static constexpr const char* ATTACK_SWORD_COMBO_2 = "attackCombo2";
  static constexpr const char* ATTACK_SWORD_COMBO_3 = "attackCombo3";
  static constexpr const char* AREA_BLAST_CHARGE_START = "areaBlastChargeStart";
  static constexpr const char* AREA_BLAST_CHARGE_HOLD = "areaBlastChargeHold";
  static constexpr const char* AREA_BLAST_CHARGE_POUND = "areaBlastChargePound";
  static constexpr const char* AREA_BLAST_CHARGE_RELEASE = "areaBlastChargeRelease";
  // A fragment to append, not a whole clip name; its capital fits camel case, as "attackSword"
  // would become "attackSwordJump".
  static constexpr const char* JUMP_SUFFIX = "Jump";
};

}  // namespace game
