#pragma once

#include <string>

#include "engine/app/command_line.h"
#include "engine/core/scene/component.h"

namespace engine {
class Engine;
}

namespace app {

/// `--level TITLE`: plays a level straight from the command line, the way the world map starts one,
/// until the title screen and the map lead there themselves. It waits on a persistent object until the
/// boot has reached its first place, then, once, writes TITLE into the save as the current level and
/// goes to the gameplay place. A title the level table does not know is an error listing the titles it
/// does know; the save and the place are left as they are.
class LevelStartOption final : public engine::Component {
public:
  static constexpr const char* OPTION = "--level";
  static constexpr const char* OBJECT_NAME = "LevelStartOption";

  /// The option as the command line declares it.
  static engine::ExtraOption Declaration();
  /// The runner's start hook: adds the waiting object when the command line names a level.
  static void AddIfAsked(engine::Engine& engine, const engine::CommandLine& options);

  void Awake() override;
  void Update() override;

  const std::string& title() const { return m_title; }
  void SetTitle(std::string title) { m_title = std::move(title); }
  /// True once the level has been started or refused.
  bool done() const { return m_done; }

private:
  /// Sets the current level and leaves for the gameplay place; false, with the error logged, when that
  /// cannot be done.
  bool StartLevel() const;

  std::string m_title;
  bool m_done = false;
};

}  // namespace app
