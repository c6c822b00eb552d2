/*
 * Decides which achievements service the game talks to. Current answers with the replacement
 * stored on the current engine or, when there is none, with an adapter that forwards each call to
 * the engine library's local service. Replace writes that slot, so a replacement holds for one
 * engine and leaves others as they were.
 */
#include "economy/achievements/platform_achievements.h"

#include <utility>

#include "engine/core/engine.h"

namespace game {

namespace {

/// The local service behind the game's interface.
class LocalPlatformAchievements final : public IPlatformAchievements {
public:
  bool Activate() override { return Local().Activate(); }
  bool AuthenticateLocalUser(Callback callback) override { return Local().AuthenticateLocalUser(std::move(callback)); }
  bool ReportProgress(std::string_view id, double percent, Callback callback) override {
    return Local().ReportProgress(id, percent, std::move(callback));
  }
  bool ShowAchievementsUI() override { return Local().ShowAchievementsUI(); }
  bool LoadFriends(Callback callback) override { return Local().LoadFriends(std::move(callback)); }
  engine::platform::LocalUser localUser() const override { return Local().localUser(); }
  std::vector<std::string> friends() const override { return Local().friends(); }

private:
  static engine::platform::Achievements& Local() { return engine::platform::Achievements::Instance(); }
};

/// A test's replacement, kept per Engine.
struct PlatformAchievementsSlot {
  IPlatformAchievements* replacement = nullptr;
};

}  // namespace

IPlatformAchievements& IPlatformAchievements::Current() {
  // Built on the first call and shared by every engine; it has no state of its own, so one object
  // is enough.
  static LocalPlatformAchievements local;
  // The slot lives on the engine, so without an engine there can be no replacement and the local
  // service answers.
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  IPlatformAchievements* replacement =
      engine != nullptr ? engine->Service<PlatformAchievementsSlot>().replacement : nullptr;
  return replacement != nullptr ? *replacement : local;
}

void IPlatformAchievements::Replace(IPlatformAchievements* replacement) {
  engine::Engine::Current().Service<PlatformAchievementsSlot>().replacement = replacement;
}

}  // namespace game
