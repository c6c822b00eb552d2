#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/achievements.h"

namespace game {

/// The platform's achievements and sign-in service as the game uses it. On a desktop it is the process's
/// local service (engine::platform::Achievements, kept in achievements.json in the data directory); a test
/// puts a fake in its place for one engine, so it can refuse the sign-in or record the reports without
/// touching the process-wide store.
class IPlatformAchievements {
public:
  using Callback = std::function<void(bool success)>;
  virtual ~IPlatformAchievements() = default;

  virtual bool Activate() = 0;
  virtual bool AuthenticateLocalUser(Callback callback) = 0;
  /// `percent` from 0 to 100; the callback may be empty.
  virtual bool ReportProgress(std::string_view id, double percent, Callback callback = {}) = 0;
  virtual bool ShowAchievementsUI() = 0;
  virtual bool LoadFriends(Callback callback) = 0;
  virtual engine::platform::LocalUser localUser() const = 0;
  virtual std::vector<std::string> friends() const = 0;

  /// The service of the current engine: the replacement a test set, else the local service.
  static IPlatformAchievements& Current();
  /// Makes `replacement` the current engine's service until it is set back to null; the caller keeps it
  /// alive meanwhile.
  static void Replace(IPlatformAchievements* replacement);
};

}  // namespace game
