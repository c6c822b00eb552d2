// Character stat tables: one record of sheet fields per character id.
#include <cstddef>
#include <cstdint>

#include "core/characters/character_sheet.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (fuzz::QuietLog(), true);
  (void)ready;
  game::ReadCharacterSheetTable(fuzz::AsText(data, size), "data/resources/tables/characters.json");
  return 0;
}
