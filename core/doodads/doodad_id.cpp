#include "core/doodads/doodad_id.h"

#include <charconv>

namespace game {
namespace {

void AppendFixed2(std::string& out, float value) {
  char buffer[64];
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value), std::chars_format::fixed, 2);
  if (r.ec != std::errc()) {
    out += "0.00";
    return;
  }
  std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  // -0.004 comes out as "-0.00": the id must not depend on which side of zero the object stands.
  if (text == "-0.00") text = "0.00";
  out += text;
}

}  // namespace

std::string MakeDoodadId(std::string_view name, float x, float y) {
  std::string id(name);
  id += '(';
  AppendFixed2(id, x);
  id += ", ";
  AppendFixed2(id, y);
  id += ')';
  return id;
}

}  // namespace game
