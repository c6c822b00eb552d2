/*
 * Turns a type's runtime type information into readable text, in a full and a short form. Both
 * accessors go through one process-wide cache, which demangles and strips a name on the first
 * request for its type and then hands out references into the stored entry. The stripping is a
 * plain text pass with no shared state, so it also works on names that never went through the
 * cache.
 */
#include "engine/core/util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

struct Names {
  std::string full;
  std::string simple;
};

std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // A name that cannot be demangled is returned in its mangled form, so callers get some text to
  // print either way.
  return status == 0 && text ? std::string(text.get()) : std::string(mangled);
}

const Names& Lookup(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, Names> cache;  // nodes never move: references stay valid
  // Held through demangling and insertion, so two threads asking for a new type cannot both alter
  // the map.
  std::lock_guard lock(mutex);
  auto it = cache.find(type);
  if (it == cache.end()) {
    Names names;
    names.full = Demangle(type.name());
    names.simple = StripQualifiers(names.full);
    it = cache.emplace(type, std::move(names)).first;
  }
  return it->second;
}

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

}  // namespace

std::string StripQualifiers(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  std::size_t tokenStart = 0;  // where the identifier being copied began in `out`
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      // Cutting back to tokenStart keeps whatever preceded the qualifier: in "a::B<c::D>" the
      // second "::" shortens "B<c" to "B<", and the result is "B<D>".
      out.resize(tokenStart);  // drop the qualifier just copied
      ++i;
      continue;
    }
    if (c == '(') {
      // "(anonymous namespace)::" is a qualifier too; any other parenthesis (function types) is kept.
      static constexpr std::string_view anon = "(anonymous namespace)";
      if (name.compare(i, anon.size(), anon) == 0) {
        // Copied as one token, so a following "::" removes it whole; character by character, the
        // ')' would move tokenStart past it.
        tokenStart = out.size();
        out.append(anon);
        i += anon.size() - 1;
        continue;
      }
    }
    if (!IsNameChar(c)) {
      out.push_back(c);
      tokenStart = out.size();
      continue;
    }
    out.push_back(c);
  }
  return out;
}

const std::string& FullTypeName(const std::type_info& type) { return Lookup(type).full; }
const std::string& SimpleTypeName(const std::type_info& type) { return Lookup(type).simple; }

}  // namespace engine
