#pragma once

namespace game {

/// What the world needs of the economy's achievement manager: running the villager and item rules right
/// after a save point inside a level (the town's exit, the story's save action), so an achievement earned
/// there is counted at once. The manager installs itself; without one (menus, tests, a level opened alone)
/// `instance()` is null and the callers only save. Kept per engine, so each test starts without one.
class IAchievementCheck {
public:
  virtual ~IAchievementCheck() = default;

  /// The installed manager, or null (also once it is destroyed).
  static IAchievementCheck* instance();
  /// Makes `check` the installed one (a component or an interface of one, so a destroyed one reads as none).
  static void Install(IAchievementCheck& check);
  /// Removes `check` if it is the installed one.
  static void Uninstall(const IAchievementCheck& check);

  /// Runs the villager rules and then the item rules.
  virtual void Process() = 0;
};

}  // namespace game
