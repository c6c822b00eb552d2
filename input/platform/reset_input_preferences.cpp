#include "input/platform/reset_input_preferences.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/settings/preferences.h"

namespace game {

void ResetInputPreferences::Start() { StartRoutine(DeleteLater(), "DeleteLater"); }

void ResetInputPreferences::OnDestroy() { DeleteInputKeys(); }

engine::Routine ResetInputPreferences::DeleteLater() {
  co_await engine::Seconds(DELAY);
  DeleteInputKeys();
}

void ResetInputPreferences::DeleteInputKeys() {
  // Our store lists its own keys on every platform, so there is no platform file to read.
  engine::Preferences& prefs = engine::Engine::Current().Service<engine::Preferences>();
  for (const std::string& key : prefs.Keys())
    if (key.find("__Input") != std::string::npos) prefs.DeleteKey(key);
  prefs.Save();
}

}  // namespace game
