// A save slot's text (saveN.txt in the data directory): read and checked, applied to a save service's
// records and written back, and the written line must read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "economy/save/save_file.h"
#include "economy/save/save_service.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), fuzz::GameTypes(), true);
  (void)ready;
  game::SaveFileError error;
  const std::optional<game::SaveDataContainer> container = game::ReadSaveFile(fuzz::AsText(data, size), error);
  if (!container) return 0;
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  game::SaveService& save = engine::SceneObject::Create("SaveService").AddComponent<game::SaveService>();
  save.Apply(*container);
  const std::string written = game::WriteSaveFile(save.MakeContainer());
  // What the game writes it must be able to read again.
  if (!game::ReadSaveFile(written, error)) std::abort();
  return 0;
}
