#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <exception>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/scene/handle.h"

namespace engine {

class Component;

namespace detail {
/// What a Connection needs of its signal, whatever the signal's arguments.
struct SignalCore {
  virtual ~SignalCore() = default;
  virtual void Disconnect(std::uint64_t id) = 0;
  virtual bool IsConnected(std::uint64_t id) const = 0;
};
Handle ComponentHandle(const Component& component);
/// Logs an exception a handler let out, naming the handler's owner component when it has one.
void ReportHandlerException(const Component* owner, const std::exception_ptr& error);
}  // namespace detail

/// Names one handler of a Signal. Copyable and non-owning: letting it go does not disconnect (use
/// ScopedConnection for that). Safe to use after the signal is gone.
class Connection {
public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalCore> core, std::uint64_t id) : m_core(std::move(core)), m_id(id) {}

  void Disconnect() {
    if (auto core = m_core.lock()) core->Disconnect(m_id);
    m_core.reset();
  }
  /// False after Disconnect, after the owner component died, and after the signal was destroyed.
  bool IsConnected() const {
    auto core = m_core.lock();
    return core != nullptr && core->IsConnected(m_id);
  }

private:
  std::weak_ptr<detail::SignalCore> m_core;
  std::uint64_t m_id = 0;
};

/// A Connection that disconnects when it goes out of scope. Move-only.
class ScopedConnection {
public:
  ScopedConnection() = default;
  ScopedConnection(Connection c) : m_connection(std::move(c)) {}
  ScopedConnection(ScopedConnection&& other) noexcept : m_connection(std::exchange(other.m_connection, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      m_connection.Disconnect();
      m_connection = std::exchange(other.m_connection, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { m_connection.Disconnect(); }

  void Reset() { m_connection.Disconnect(); }
  bool IsConnected() const { return m_connection.IsConnected(); }

private:
  Connection m_connection;
};

/// A multicast callback: handlers are called in connection order.
///
/// An emit calls the handlers that were connected when it started, skipping those disconnected since and
/// those whose owner component has been destroyed; handlers connected during an emit first run at the next
/// one. A handler connected for a component (Connect(component, ...) or a member function of a component)
/// ends when that component is destroyed, so a forgotten disconnect never calls into a dead object.
/// Duplicates are allowed by Connect and refused by ConnectUnique.
template <class... Args>
class Signal {
public:
  using Handler = std::function<void(Args...)>;

  Signal() : m_core(std::make_shared<Core>()) {}
  /// Handlers still to run in an emit that destroyed the signal are skipped.
  ~Signal() { DisconnectAll(); }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// A free handler; it lives until disconnected.
  Connection Connect(Handler handler) { return Add(std::move(handler), nullptr, nullptr, {}); }
  /// A handler that ends with `owner`.
  Connection Connect(const Component& owner, Handler handler) {
    return Add(std::move(handler), &owner, nullptr, {});
  }
  /// A member function of `target`; it ends with `target` when that is a component.
  template <class C>
  Connection Connect(C& target, void (C::*method)(Args...)) {
    return Add([&target, method](Args... args) { (target.*method)(std::forward<Args>(args)...); },
               OwnerOf(target), &target, MethodKey(method));
  }
  /// The same, but when `target` already has `method` connected, returns that connection instead.
  template <class C>
  Connection ConnectUnique(C& target, void (C::*method)(Args...)) {
    const MethodBytes key = MethodKey(method);
    for (const Slot& s : m_core->slots)
      if (s.alive && s.target == &target && s.methodKey == key && OwnerLive(s)) return Connection(m_core, s.id);
    return Connect(target, method);
  }
  /// Disconnects the first live connection of `method` on `target` (the way a listener unsubscribes).
  template <class C>
  void Disconnect(C& target, void (C::*method)(Args...)) {
    const MethodBytes key = MethodKey(method);
    for (Slot& s : m_core->slots)
      if (s.alive && s.target == &target && s.methodKey == key) {
        m_core->Kill(s);
        return;
      }
  }
  void DisconnectAll() {
    for (Slot& s : m_core->slots) m_core->Kill(s);
  }

  /// Live handlers (owner alive, not disconnected).
  std::size_t Count() const {
    std::size_t n = 0;
    for (const Slot& s : m_core->slots) n += s.alive && OwnerLive(s);
    return n;
  }

  /// A handler that throws is logged and the emit goes on with the next one.
  void Emit(Args... args) {
    Core& core = *m_core;
    const std::shared_ptr<Core> keepAlive = m_core;   // a handler may destroy the signal's owner
    const std::uint64_t end = core.nextId;            // handlers connected from here on wait for the next emit
    ++core.emitDepth;
    for (std::size_t i = 0; i < core.slots.size(); ++i) {
      Slot& s = core.slots[i];
      if (s.id >= end) break;
      if (!s.alive) continue;
      if (!OwnerLive(s)) {
        core.Kill(s);
        continue;
      }
      try {
        s.handler(args...);   // slots live in a deque: connecting from a handler moves none
      } catch (...) {
        detail::ReportHandlerException(s.ownerComponent, std::current_exception());
      }
    }
    --core.emitDepth;
    core.Compact();
  }

private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Slot {
    std::uint64_t id;
    Handler handler;
    Handle owner;                  // null: no owner
    const Component* ownerComponent;   // for log lines; read only while `owner` is live
    const void* target;            // for member-function identity
    MethodBytes methodKey;
    bool alive;
  };
  struct Core final : detail::SignalCore {
    std::deque<Slot> slots;
    std::uint64_t nextId = 1;
    int emitDepth = 0;
    bool dirty = false;

    void Kill(Slot& s) {
      if (!s.alive) return;
      s.alive = false;   // the handler itself goes at Compact: it may be the one running now
      dirty = true;
    }
    void Compact() {
      if (emitDepth != 0 || !dirty) return;
      slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.alive; }), slots.end());
      dirty = false;
    }
    void Disconnect(std::uint64_t id) override {
      for (Slot& s : slots)
        if (s.id == id) Kill(s);
      Compact();
    }
    bool IsConnected(std::uint64_t id) const override {
      for (const Slot& s : slots)
        if (s.id == id) return s.alive && OwnerLive(s);
      return false;
    }
  };

  static bool OwnerLive(const Slot& s) { return s.owner.IsNull() || HandleTable::IsLive(s.owner); }

  template <class C>
  static const Component* OwnerOf(C& target) {
    if constexpr (std::is_base_of_v<Component, C>) return &target;
    else return nullptr;
  }
  template <class M>
  static MethodBytes MethodKey(M method) {
    // Member-function pointers cannot be ordered or hashed portably; their bytes identify them.
    static_assert(sizeof(M) <= sizeof(MethodBytes));
    MethodBytes key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  Connection Add(Handler handler, const Component* owner, const void* target, MethodBytes methodKey) {
    const std::uint64_t id = m_core->nextId++;
    const Handle handle = owner != nullptr ? detail::ComponentHandle(*owner) : Handle{};
    m_core->slots.push_back(Slot{id, std::move(handler), handle, owner, target, methodKey, true});
    return Connection(m_core, id);
  }

  std::shared_ptr<Core> m_core;
};

}  // namespace engine
