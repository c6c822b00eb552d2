#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Identity of a live scene object or component: a slot in the current Engine's handle table and the
/// generation the slot had when the target was created. Generations are unique across the whole process,
/// so a handle kept from an earlier Engine (or an earlier occupant of the slot) never reads as live.
struct Handle {
  std::uint32_t index = 0;       // 0 is the null handle
  std::uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const Handle&) const = default;
};

/// The slots behind Handle. One table per Engine; Ref<T> and Signal read the current one.
class HandleTable {
public:
  HandleTable();

  /// A fresh handle; its generation was never handed out before in this process.
  Handle Allocate();
  /// The handle stops being live; its slot may be reused under a new generation.
  void Release(Handle h);
  bool Contains(Handle h) const {
    return h.index != 0 && h.index < m_generations.size() && m_generations[h.index] == h.generation;
  }

  /// Whether `h` names a live target of the current Engine (false when there is none).
  static bool IsLive(Handle h) { return s_current != nullptr && s_current->Contains(h); }
  static void SetCurrent(HandleTable* table) { s_current = table; }
  static HandleTable* Current() { return s_current; }

private:
  std::vector<std::uint32_t> m_generations;   // per slot; 0 while free
  std::vector<std::uint32_t> m_free;          // free slot indexes
  static inline HandleTable* s_current = nullptr;
};

}  // namespace engine
