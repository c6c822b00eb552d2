#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_kind.h"
#include "engine/core/scene/handle.h"
#include "engine/core/scene/ref.h"
#include "engine/core/reflect/named_operations.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace engine::ui {

/// The value an authored callback entry passes to its operation: nothing, a bool, a number or a string.
using CallbackArgument = std::variant<std::monostate, bool, double, std::string>;

/// An ordered list of things to call when something happens: a button's click, a tweener's finish, a
/// touch detector's start and stop. Entries come from scene data (a target object, a component class
/// and one of its named operations, with an optional argument) and from code (a callable under an
/// (owner, key) identity).
///
/// Execute runs the entries present when it starts, in order: handlers may add or remove entries while
/// it runs (added ones first run next time, removed ones not yet reached are skipped). An entry whose
/// owner or target has been destroyed is dropped and never called. One-shot entries go after their call.
class CallbackList {
public:
  CallbackList() = default;
  CallbackList(const CallbackList& other);
  CallbackList& operator=(const CallbackList& other);

  /// Adds a code entry identified by (owner, key); nothing happens when that identity is already in
  /// the list. A null owner makes an entry that lives until removed; otherwise it ends with its owner.
  void Add(const Component* owner, std::string key, std::function<void()> callable, bool oneShot = false);
  void Add(const SceneObject* owner, std::string key, std::function<void()> callable, bool oneShot = false);
  void Add(std::nullptr_t, std::string key, std::function<void()> callable, bool oneShot = false) {
    AddCode(Handle{}, false, std::move(key), std::move(callable), oneShot);
  }
  /// Removes the entry with that identity, if any.
  void Remove(const Component* owner, std::string_view key);
  void Remove(const SceneObject* owner, std::string_view key);
  void Remove(std::nullptr_t, std::string_view key) { RemoveCode(Handle{}, false, key); }

  /// An authored entry: `operation` of the first component of exactly `type` on `target`.
  void AddOperation(Ref<SceneObject> target, const std::type_info& type, const NamedOperations::Entry& operation,
                    CallbackArgument argument = {}, std::string componentName = {}, std::string operationName = {});

  /// Calls every live entry in order.
  void Execute();

  /// Live entries (destroyed owners not counted).
  std::size_t Count() const;
  bool IsEmpty() const { return Count() == 0; }
  void Clear();

  // --- scene files (FieldTraits<CallbackList>) ---
  /// Replaces the authored entries from `json`, an array of
  /// {"target": {"ref": id}, "component": name, "operation": name, "argument": value (optional)}.
  /// An unknown target, component type or operation, or an argument of the wrong type, is an error
  /// naming the file and key, and the entry is dropped.
  bool ReadAuthored(const nlohmann::json& json, FieldReadContext& ctx);
  nlohmann::json WriteAuthored(FieldWriteContext& ctx) const;
  void CopyAuthored(const CallbackList& from, FieldCopyContext& ctx);

private:
  struct Entry {
    bool alive = true;
    bool authored = false;
    bool hasOwner = false;
    bool oneShot = false;
    Handle owner;                     // code entries
    std::string key;
    std::function<void()> callable;
    Ref<SceneObject> target;          // authored entries
    const std::type_info* type = nullptr;
    const NamedOperations::Entry* operation = nullptr;
    CallbackArgument argument;
    OperationArgument callArgument;   // `argument` as the operation receives it
    std::string componentName, operationName;   // as authored, to write the entry back
  };

  void AddCode(Handle owner, bool hasOwner, std::string key, std::function<void()> callable, bool oneShot);
  void RemoveCode(Handle owner, bool hasOwner, std::string_view key);
  bool EntryLive(const Entry& e) const;
  void Compact();

  std::deque<Entry> m_entries;   // a deque: entries added during Execute never move the running one
  int m_executing = 0;           // nesting depth of Execute; compaction waits until it is 0
};

}  // namespace engine::ui

namespace engine {

template <>
struct FieldTraits<ui::CallbackList> {
  static bool Read(const nlohmann::json& json, ui::CallbackList& value, FieldReadContext& ctx) {
    return value.ReadAuthored(json, ctx);
  }
  static nlohmann::json Write(const ui::CallbackList& value, FieldWriteContext& ctx) {
    return value.WriteAuthored(ctx);
  }
  static void Copy(const ui::CallbackList& from, ui::CallbackList& to, FieldCopyContext& ctx) {
    to.CopyAuthored(from, ctx);
  }
};

}  // namespace engine
