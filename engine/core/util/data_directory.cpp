/*
 * Picks the folder for the game's written data and makes sure it exists. ChooseFolder stops at the
 * first source that gives a folder, and a failure to create that one does not fall back to the
 * next. ResolveDataDirectory sets usable only after every check has passed.
 */
#include "engine/core/util/data_directory.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include "engine/core/log/log.h"

namespace engine {

namespace {

// An unset variable and one set to nothing both come back empty, so callers need a single test.
// The view points into the environment and owns nothing.
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

std::filesystem::path HomeFolder() {
  if (const std::string_view home = Env("HOME"); !home.empty()) return std::filesystem::path(home);
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
    return std::filesystem::path(entry->pw_dir);
  return {};
}

std::filesystem::path ChooseFolder(std::string_view commandLineValue) {
  if (!commandLineValue.empty()) return std::filesystem::path(commandLineValue);
  if (const std::string_view dir = Env("QUIB_DATA_DIR"); !dir.empty()) return std::filesystem::path(dir);
  if (const std::string_view xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return std::filesystem::path(xdg) / "quib";
  const std::filesystem::path home = HomeFolder();
  if (home.empty()) return {};
  return home / ".local" / "share" / "quib";
}

}  // namespace

DataDirectory ResolveDataDirectory(std::string_view commandLineValue) {
  DataDirectory result;
  result.path = ChooseFolder(commandLineValue);
  if (result.path.empty()) {
    Log::Error("no data directory: none given, and neither QUIB_DATA_DIR, XDG_DATA_HOME nor a home folder is "
               "set; preferences stay in memory");
    return result;
  }
  std::error_code error;
  std::filesystem::create_directories(result.path, error);
  // For a plain file is_directory returns false without setting an error, so one is supplied here
  // to reach the failure branch below.
  if (!error && !std::filesystem::is_directory(result.path, error))
    error = std::make_error_code(std::errc::not_a_directory);
  if (error) {
    Log::Error("cannot create the data directory '" + result.path.string() + "': " + error.message() +
               "; preferences stay in memory");
    return result;
  }
  result.usable = true;
  return result;
}

}  // namespace engine
