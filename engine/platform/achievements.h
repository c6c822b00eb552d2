#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// The signed-in player as the achievements service knows them.
struct LocalUser {
  std::string name;
  std::string id;
  bool underage = false;
  bool authenticated = false;
};

/// The achievements and sign-in service of a desktop build: a local store of the highest progress
/// reported per achievement id, kept in achievements.json in the data directory (written
/// atomically). Activate() must come first; any other call before it logs an error and answers
/// false. Callbacks never run inside the call: they are queued and delivered by Pump(), which the
/// platform stage runs once per frame, so they arrive on the main thread in the next frame.
class Achievements {
public:
  using Callback = std::function<void(bool success)>;
  static constexpr const char* STORE_FILE = "achievements.json";

  /// The process's service.
  static Achievements& Instance();

  /// Makes this service the one that answers, and loads the stored progress. Always succeeds.
  bool Activate();
  bool isActive() const { return m_active; }
  /// Signs in the local user {"Player", "local", not underage}.
  bool AuthenticateLocalUser(Callback callback);
  /// percent is clamped to 0..100 (non-finite: refused); the highest value per id is kept. Repeats
  /// of an already reported value are harmless. Answers whether the store was written.
  bool ReportProgress(std::string_view id, double percent, Callback callback = {});
  /// There is no platform screen: logs one line per stored id and percent.
  bool ShowAchievementsUI();
  /// The local service has no friends to load; answers true with an empty list.
  bool LoadFriends(Callback callback);

  const LocalUser& localUser() const { return m_localUser; }
  const std::vector<std::string>& friends() const { return m_friends; }
  /// The stored progress of one id, if any was reported.
  std::optional<double> Progress(std::string_view id) const;

  /// Delivers the callbacks queued before this call; callbacks they queue wait for the next Pump.
  void Pump();

  /// Forgets everything in memory (not the file), as at a fresh start of the game.
  void ResetForTests();

private:
  bool RequireActive(const char* operation) const;
  void Queue(Callback callback, bool success);
  bool Save() const;

  bool m_active = false;
  LocalUser m_localUser;
  std::vector<std::string> m_friends;
  std::map<std::string, double, std::less<>> m_progress;  // id -> highest percent reported
  std::vector<std::pair<Callback, bool>> m_pending;
  std::vector<std::pair<Callback, bool>> m_delivering;  // reused each Pump
};

}  // namespace engine::platform
