// Localisation files (data/resources/Localization/LANGUAGE.json), read on the first lookup.
#include <cstddef>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/ui/strings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  fuzz::WriteScratchFile("content/resources/Localization/English.json", fuzz::AsText(data, size));
  engine::Engine e;
  fuzz::SetUpHeadless(e, fuzz::Scratch() / "content");
  // This first lookup is what reads the file, so the write and the content root must both come
  // before it. Without a lookup the input would go unread.
  engine::ui::Strings::Get("Title");
  engine::ui::Strings::Exists("");
  return 0;
}
