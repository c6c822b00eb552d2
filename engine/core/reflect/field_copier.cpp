/*
 * Copies the fields of one object to another of the same class by running its visit function
 * twice. The first walk records each source field's address and kind; the second pairs the
 * target's fields with them by position and calls kind.copy. This relies on the visit function
 * adding the same fields in the same order on both objects.
 */
#include "engine/core/reflect/field_copier.h"

#include <cassert>
#include <deque>
#include <vector>

#include "engine/core/log/log.h"

namespace engine {

namespace {

class Collector final : public FieldSink {
public:
  explicit Collector(std::vector<void*>& values, std::vector<const FieldKind*>& kinds)
      : m_values(values), m_kinds(kinds) {}
  void Field(std::string_view, void* value, const FieldKind& kind) override {
    m_values.push_back(value);
    m_kinds.push_back(&kind);
  }

private:
  std::vector<void*>& m_values;
  std::vector<const FieldKind*>& m_kinds;
};

class Applier final : public FieldSink {
public:
  Applier(const std::vector<void*>& values, const std::vector<const FieldKind*>& kinds, FieldCopyContext& ctx)
      : m_values(values), m_kinds(kinds), m_ctx(ctx) {}
  void Field(std::string_view name, void* value, const FieldKind& kind) override {
    // The index advances even on a mismatch, so if only field 2 differs in kind, field 3 is still
    // paired with field 3. Kinds are compared by address, not by content.
    const std::size_t i = m_next++;
    if (i >= m_values.size() || m_kinds[i] != &kind) {
      // A Fields function that is not the same walk every time: a programming error.
      assert(false && "Fields added different fields on two objects of one class");
      Log::Error("Instantiate: field '" + std::string(name) + "' does not line up between source and copy; left as is");
      return;
    }
    kind.copy(m_values[i], value, m_ctx);
  }

private:
  const std::vector<void*>& m_values;
  const std::vector<const FieldKind*>& m_kinds;
  FieldCopyContext& m_ctx;
  std::size_t m_next = 0;
};

// Per-thread pools of buffers by nesting depth, so copying allocates only while the pools grow.
// Deques, so a nested copy growing the pool never moves a level an outer copy is using.
struct Buffers {
  std::deque<std::vector<void*>> values;
  std::deque<std::vector<const FieldKind*>> kinds;
  // Number of copies now running on this thread, which is also the index of the next free level.
  std::size_t depth = 0;
};
thread_local Buffers t_buffers;

template <class Visit>
void CopyWith(void* from, void* to, Visit visit, FieldCopyContext& ctx) {
  Buffers& b = t_buffers;
  // Depth grows by one per nested copy, so adding a single level is enough: the first copy creates
  // level 0, a copy nested in it level 1.
  if (b.values.size() <= b.depth) {
    b.values.emplace_back();
    b.kinds.emplace_back();
  }
  const std::size_t level = b.depth++;
  // Clearing drops the previous copy's entries but keeps the vector's capacity for reuse.
  b.values[level].clear();
  b.kinds[level].clear();
  {
    Collector collector(b.values[level], b.kinds[level]);
    visit(from, collector);
  }
  {
    // A copy started by kind.copy during this walk works one level deeper, so the lists being read
    // here stay unchanged.
    Applier applier(b.values[level], b.kinds[level], ctx);
    visit(to, applier);
  }
  --b.depth;
}

}  // namespace

void CopyFields(void* from, void* to, detail::VisitFieldsFn visit, FieldCopyContext& ctx) {
  CopyWith(from, to, visit, ctx);
}

void CopyFields(Component& from, Component& to, void (*fields)(Component&, FieldSink&), FieldCopyContext& ctx) {
  // The lambda turns the void pointer back into the Component pointer it was made from, letting
  // both overloads share CopyWith.
  CopyWith(
      &from, &to, [fields](void* c, FieldSink& sink) { fields(*static_cast<Component*>(c), sink); }, ctx);
}

namespace detail {

void CopyRecord(void* from, void* to, VisitFieldsFn visit, FieldCopyContext& ctx) {
  CopyFields(from, to, visit, ctx);
}

}  // namespace detail

}  // namespace engine
