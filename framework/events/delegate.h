#pragma once

#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/handle.h"
#include "engine/core/util/type_name.h"

namespace game {

/// Base of plain (non-component) objects that listen on a Delegate or a bus. It carries a token that dies
/// with the object, so a listener that forgets to unsubscribe is skipped instead of called after its death.
/// A copy is a new listener with its own token.
class Trackable {
public:
  Trackable() = default;
  Trackable(const Trackable&) : Trackable() {}
  Trackable& operator=(const Trackable&) { return *this; }
  ~Trackable() = default;

  std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
  std::shared_ptr<const char> m_life = std::make_shared<const char>('\0');
};

/// Who a listener is: its target object and its method, the way listeners unsubscribe ("the same target
/// and method"). Member-function pointers cannot be ordered or hashed portably, so their bytes identify them.
struct ListenerKey {
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  const void* target = nullptr;
  MethodBytes method{};

  bool operator==(const ListenerKey&) const = default;

  template <class Target, class C, class M>
  static ListenerKey Of(Target& target, M C::*method) {
    const C& part = target;
    return ListenerKey{static_cast<const void*>(&part), BytesOf(method)};
  }

  template <class M>
  static MethodBytes BytesOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodBytes));
    MethodBytes bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
  }
};

/// An interface that listener lists may be given instead of the object behind it. It says, with
/// `using ImplementedByComponentOrTrackable = void;` in its body, that every class implementing it is a
/// component or a Trackable; the life is then looked up behind it when the listener is added.
template <class C>
concept TrackedInterface = std::is_polymorphic_v<C> && requires { typename C::ImplementedByComponentOrTrackable; };

/// Whether a listener's target still lives: a component through its handle, a Trackable through its token,
/// a free function always.
struct ListenerLife {
  engine::Handle component;                 // non-null for component targets
  std::weak_ptr<const void> token;          // set for Trackable targets
  bool tracked = false;                     // token is meaningful
  const std::type_info* targetType = nullptr;   // for log lines; null for a free function

  bool IsAlive() const {
    if (!component.IsNull()) return engine::HandleTable::IsLive(component);
    if (tracked) return !token.expired();
    return true;
  }

  template <class C>
  static ListenerLife Of(C& target) {
    ListenerLife life;
    life.targetType = &typeid(target);
    if constexpr (std::is_base_of_v<engine::Component, C>) {
      life.component = static_cast<const engine::Component&>(target).GetHandle();
    } else if constexpr (std::is_base_of_v<Trackable, C>) {
      life.token = static_cast<const Trackable&>(target).LifeToken();
      life.tracked = true;
    } else {
      static_assert(TrackedInterface<C>,
                    "a listener's target must derive from engine::Component or game::Trackable, so that a list "
                    "can tell once it has died; an interface whose every implementer does says so with "
                    "'using ImplementedByComponentOrTrackable = void;'");
      if (auto* c = dynamic_cast<const engine::Component*>(&target)) life.component = c->GetHandle();
      else if (auto* t = dynamic_cast<const Trackable*>(&target)) {
        life.token = t->LifeToken();
        life.tracked = true;
      } else {
        // The interface's promise is broken: the list would call this target after its death.
        engine::Log::Error("A listener's target of type '" + engine::FullTypeName(typeid(target)) +
                           "' is neither a component nor a Trackable; it is taken to live as long as it is listed");
      }
    }
    return life;
  }
};

/// What a dispatch is, for the error line of a throwing listener: a text ("notification 'loading'") or a
/// type whose full name is looked up only when a line is written (an event class).
struct DispatchName {
  DispatchName(const char* text) : text(text) {}
  DispatchName(std::string_view text) : text(text) {}
  DispatchName(const std::string& text) : text(text) {}
  explicit DispatchName(const std::type_info& type) : type(&type) {}
  std::string_view text;
  const std::type_info* type = nullptr;
};

namespace detail {
/// Logs an exception that a listener let out, naming the dispatch and the listener's target type.
void ReportListenerError(const DispatchName& what, const std::type_info* targetType, const std::exception_ptr& error);
}  // namespace detail

/// The framework's multicast delegate: an ordered list of listeners, each identified by target and method.
///
/// Every bus and plain event of the game uses it, with these rules:
/// - an invoke calls the list as it was when the invoke started (a listener added during it is first called
///   by the next invoke, one removed during it is still called when it comes later);
/// - a listener whose target has died is never called, even when it died earlier in the same invoke, and
///   dead entries are pruned;
/// - a listener that throws is logged with what was running and its target type, and the others still run;
/// - invoking takes no allocation: the list is copied on write, and an invoke holds the current copy.
/// The same listener may be added twice (and is then called twice); Remove takes away the last occurrence.
template <class... Args>
class Delegate {
public:
  using Handler = std::function<void(Args...)>;

  /// `name` names the delegate in the error line of a throwing listener; it must outlive the delegate.
  explicit Delegate(const char* name = "callback") : m_core(std::make_shared<Core>()), m_name(name) {}
  Delegate(const Delegate&) = delete;
  Delegate& operator=(const Delegate&) = delete;

  // --- member functions of a target ---
  // The target may be of a class derived from the method's class.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  void Add(Target& target, void (C::*method)(Args...)) {
    C& self = target;
    AddEntry(KeyOf(target, method), ListenerLife::Of(target),
             [&self, method](Args... args) { (self.*method)(std::forward<Args>(args)...); });
  }
  /// Adds unless the same target and method is already there (live); false when it was.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  bool AddUnique(Target& target, void (C::*method)(Args...)) {
    if (Contains(KeyOf(target, method))) return false;
    Add(target, method);
    return true;
  }
  /// Removes the last occurrence; false when there was none.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  bool Remove(Target& target, void (C::*method)(Args...)) {
    return RemoveLast(KeyOf(target, method));
  }
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  bool Contains(Target& target, void (C::*method)(Args...)) const {
    return Contains(KeyOf(target, method));
  }

  // --- free functions ---
  void Add(void (*fn)(Args...)) {
    AddEntry(KeyOf(fn), ListenerLife{}, [fn](Args... args) { fn(std::forward<Args>(args)...); });
  }
  bool Remove(void (*fn)(Args...)) { return RemoveLast(KeyOf(fn)); }

  // --- the general form, for buses that wrap typed handlers ---
  void AddEntry(const ListenerKey& key, ListenerLife life, Handler handler) {
    auto next = CopyLive();
    next->push_back(Entry{key, std::move(life), std::move(handler)});
    m_core->list = std::move(next);
  }
  /// Removes the last (or first) occurrence of `key`; false when there was none. Dead entries go either way.
  bool RemoveLast(const ListenerKey& key) { return RemoveOne(key, true); }
  bool RemoveFirst(const ListenerKey& key) { return RemoveOne(key, false); }
  bool Contains(const ListenerKey& key) const {
    for (const Entry& e : *m_core->list)
      if (e.key == key && e.life.IsAlive()) return true;
    return false;
  }
  void Clear() { m_core->list = std::make_shared<const List>(); }

  /// Listeners whose targets live.
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : *m_core->list) n += e.life.IsAlive();
    return n;
  }
  bool Empty() const { return Count() == 0; }

  /// Calls every listener of the current list in order (see the class comment).
  void Invoke(Args... args) const { InvokeAs(DispatchName(m_name), args...); }
  /// The same, naming the dispatch `what` in the error line of a throwing listener.
  void InvokeAs(const DispatchName& what, Args... args) const {
    const std::shared_ptr<Core> core = m_core;          // the delegate may die inside a listener
    const std::shared_ptr<const List> snapshot = core->list;
    bool sawDead = false;
    for (const Entry& e : *snapshot) {
      if (!e.life.IsAlive()) {
        sawDead = true;
        continue;
      }
      try {
        e.handler(args...);
      } catch (...) {
        detail::ReportListenerError(what, e.life.targetType, std::current_exception());
      }
    }
    if (sawDead && core->list == snapshot) core->list = CopyLive(*core);
  }

  /// The target is identified by its method's class part, so a listener added through one static type and
  /// removed through another is still the same listener.
  template <class Target, class C>
    requires std::is_base_of_v<C, Target>
  static ListenerKey KeyOf(Target& target, void (C::*method)(Args...)) {
    return ListenerKey::Of(target, method);
  }
  static ListenerKey KeyOf(void (*fn)(Args...)) { return ListenerKey{nullptr, ListenerKey::BytesOf(fn)}; }

private:
  struct Entry {
    ListenerKey key;
    ListenerLife life;
    Handler handler;
  };
  using List = std::vector<Entry>;
  struct Core {
    std::shared_ptr<const List> list = std::make_shared<const List>();
  };

  static std::shared_ptr<List> CopyLive(const Core& core) {
    auto next = std::make_shared<List>();
    next->reserve(core.list->size() + 1);
    for (const Entry& e : *core.list)
      if (e.life.IsAlive()) next->push_back(e);
    return next;
  }
  std::shared_ptr<List> CopyLive() const { return CopyLive(*m_core); }

  bool RemoveOne(const ListenerKey& key, bool last) {
    auto next = CopyLive();
    const std::size_t n = next->size();
    bool removed = false;
    for (std::size_t k = 0; k < n && !removed; ++k) {
      const std::size_t i = last ? n - 1 - k : k;
      if ((*next)[i].key != key) continue;
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
    m_core->list = std::move(next);
    return removed;
  }

  std::shared_ptr<Core> m_core;
  const char* m_name;
};

}  // namespace game
