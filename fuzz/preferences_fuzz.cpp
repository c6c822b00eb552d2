// Saved preferences (prefs.json in the data directory): loaded, then written back out as text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/settings/preferences.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  // A fresh folder each time: a file that does not parse is moved aside, and those would pile up.
  const std::filesystem::path folder = fuzz::Scratch() / "prefs";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  fuzz::WriteScratchFile("prefs/prefs.json", fuzz::AsText(data, size));
  engine::Preferences prefs;
  prefs.Open(folder);
  for (const std::string& key : prefs.Keys()) {
    prefs.GetInt(key);
    prefs.GetFloat(key);
    prefs.GetString(key);
  }
  prefs.ToJsonText();
  return 0;
}
