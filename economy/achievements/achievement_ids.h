/*
 * Gives names to the twenty achievement keys, as many as the achievements page counts. The manager
 * finds saved progress and assets by this text, so each one must match the m_AchievementId of its
 * asset exactly.
 */
#pragma once

namespace game::AchievementIds {

// Progress is saved under this text: with a changed key, progress already earned would no longer
// be found.
inline constexpr const char* FOREST_BOSS = "ACH_FOREST_BOSS_DEFEATED";
inline constexpr const char* SWAMP_BOSS = "ACH_SWAMP_BOSS_DEFEATED";
inline constexpr const char* CAVES_BOSS = "ACH_CAVES_BOSS_DEFEATED";
inline constexpr const char* LAVA_BOSS = "ACH_LAVA_BOSS_DEFEATED";
inline constexpr const char* CASTLE_BOSS = "ACH_CASTLE_BOSS_DEFEATED";
// A zone's award needs three villagers for each of its levels: 24 in the zones with eight levels,
// 12 in Castle with four.
inline constexpr const char* FOREST_VILLAGERS = "ACH_FOREST_VILLAGERS_SAVED";
inline constexpr const char* SWAMP_VILLAGERS = "ACH_SWAMP_VILLAGERS_SAVED";
inline constexpr const char* CAVES_VILLAGERS = "ACH_CAVES_VILLAGERS_SAVED";
inline constexpr const char* LAVA_VILLAGERS = "ACH_LAVA_VILLAGERS_SAVED";
inline constexpr const char* CASTLE_VILLAGERS = "ACH_CASTLE_VILLAGERS_SAVED";
inline constexpr const char* HALF_VILLAGERS = "ACH_HALFVILLAGERS_SAVED";
inline constexpr const char* ALL_VILLAGERS = "ACH_ALLVILLAGERS_SAVED";
inline constexpr const char* LEVEL_ALL_VILLAGERS = "ACH_LEVEL_ALLVILLAGERS";
inline constexpr const char* UPGRADE_PURCHASE = "ACH_UPGRADE_PURCHASE";
inline constexpr const char* UPGRADE_PURCHASE_ALL = "ACH_UPGRADE_PURCHASE_ALL";
inline constexpr const char* ITEM_PURCHASE = "ACH_ITEM_PURCHASE";
inline constexpr const char* HEARTCON_PURCHASE = "ACH_HEARTCON_PURCHASE";
inline constexpr const char* HEARTCON_PURCHASE_ALL = "ACH_HEARTCON_PURCHASE_ALL";
inline constexpr const char* COLLECTED_PIXELS = "ACH_COLLECTED_PIXELS";
// Completing this one makes the manager save at once.
inline constexpr const char* COMPLETE_GAME = "ACH_COMPLETE_GAME";

}  // namespace game::AchievementIds
