#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene/handle.h"
#include "engine/core/scene/ref.h"

namespace engine::bone {

/// Handlers subscribed to a rig's triggers, each identified by its owner and a key. Adding an identity
/// already held changes nothing (a handler already subscribed is not subscribed twice). The owner is
/// held as a weak reference: once it is destroyed its handler is dropped and never called. Calls go
/// over a snapshot, so handlers may add or remove handlers while they run; one removed meanwhile is
/// not called.
template <class... Args>
class BoneHandlerList {
public:
  using Fn = std::function<void(Args...)>;

  /// False when (owner, key) is already subscribed or the owner is not alive.
  template <class Owner>
  bool Add(const Ref<Owner>& owner, std::string key, Fn fn) {
    const Handle handle = owner.GetHandle();
    if (!HandleTable::IsLive(handle) || !fn) return false;
    Prune();
    for (const auto& e : m_entries)
      if (e->owner == handle && e->key == key) return false;
    m_entries.push_back(std::make_shared<Entry>(Entry{handle, std::move(key), std::move(fn), false}));
    return true;
  }

  template <class Owner>
  bool Remove(const Ref<Owner>& owner, std::string_view key) {
    const Handle handle = owner.GetHandle();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if ((*it)->owner == handle && (*it)->key == key) {
        (*it)->removed = true;
        m_entries.erase(it);
        return true;
      }
    }
    return false;
  }

  template <class Owner>
  bool Contains(const Ref<Owner>& owner, std::string_view key) const {
    const Handle handle = owner.GetHandle();
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) {
      return e->owner == handle && e->key == key && HandleTable::IsLive(e->owner);
    });
  }

  /// Calls every live handler with `args`, in subscription order.
  void Invoke(Args... args) {
    Prune();
    if (m_entries.empty()) return;
    // A local copy: a handler may fire the rig again (re-entry), or change the list.
    const std::vector<std::shared_ptr<Entry>> snapshot(m_entries.begin(), m_entries.end());
    for (const auto& e : snapshot) {
      if (e->removed || !HandleTable::IsLive(e->owner)) continue;
      e->fn(args...);
    }
  }

  /// Live handlers.
  std::size_t Count() {
    Prune();
    return m_entries.size();
  }
  void Clear() {
    for (const auto& e : m_entries) e->removed = true;
    m_entries.clear();
  }

private:
  struct Entry {
    Handle owner;
    std::string key;
    Fn fn;
    bool removed;
  };
  void Prune() {
    std::erase_if(m_entries, [](const auto& e) {
      const bool dead = !HandleTable::IsLive(e->owner);
      if (dead) e->removed = true;
      return dead;
    });
  }

  std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace engine::bone
