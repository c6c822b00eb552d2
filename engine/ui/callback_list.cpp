/*
 * Keeps one ordered list of two kinds of entry: callables added by code and operations authored in
 * scene data. Removal only clears an entry's alive flag, and Compact erases flagged entries once
 * no Execute is running, so handlers can change the list they are called from. Reading and copying
 * scene data replace the authored entries and leave the code entries in place.
 */
#include "engine/ui/callback_list.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_object.h"

namespace engine::ui {

// The execution depth is not copied: a copy starts at 0, even when it is taken from inside a
// handler.
CallbackList::CallbackList(const CallbackList& other) { *this = other; }

CallbackList& CallbackList::operator=(const CallbackList& other) {
  if (this == &other) return *this;
  m_entries.clear();
  for (const Entry& e : other.m_entries)
    if (e.alive) m_entries.push_back(e);
  return *this;
}

void CallbackList::Add(const Component* owner, std::string key, std::function<void()> callable, bool oneShot) {
  AddCode(owner != nullptr ? owner->GetHandle() : Handle{}, owner != nullptr, std::move(key), std::move(callable),
          oneShot);
}

void CallbackList::Add(const SceneObject* owner, std::string key, std::function<void()> callable, bool oneShot) {
  AddCode(owner != nullptr ? owner->GetHandle() : Handle{}, owner != nullptr, std::move(key), std::move(callable),
          oneShot);
}

void CallbackList::Remove(const Component* owner, std::string_view key) {
  RemoveCode(owner != nullptr ? owner->GetHandle() : Handle{}, owner != nullptr, key);
}

void CallbackList::Remove(const SceneObject* owner, std::string_view key) {
  RemoveCode(owner != nullptr ? owner->GetHandle() : Handle{}, owner != nullptr, key);
}

void CallbackList::AddCode(Handle owner, bool hasOwner, std::string key, std::function<void()> callable,
                           bool oneShot) {
  if (!callable) return;
  if (hasOwner && !HandleTable::IsLive(owner)) return;   // a dead owner would only be dropped again
  for (const Entry& e : m_entries)
    if (e.alive && !e.authored && e.hasOwner == hasOwner && e.owner == owner && e.key == key) return;
  Entry e;
  e.hasOwner = hasOwner;
  e.owner = owner;
  e.key = std::move(key);
  e.callable = std::move(callable);
  e.oneShot = oneShot;
  m_entries.push_back(std::move(e));
}

void CallbackList::RemoveCode(Handle owner, bool hasOwner, std::string_view key) {
  for (Entry& e : m_entries)
    if (e.alive && !e.authored && e.hasOwner == hasOwner && e.owner == owner && e.key == key) e.alive = false;
  // During Execute this does nothing, so a handler that removes itself does not destroy the
  // callable it is running in.
  Compact();
}

void CallbackList::AddOperation(Ref<SceneObject> target, const std::type_info& type,
                                const NamedOperations::Entry& operation, CallbackArgument argument,
                                std::string componentName, std::string operationName) {
  Entry e;
  e.authored = true;
  e.target = std::move(target);
  e.type = &type;
  // Only the address is kept, so the operation must outlive this entry.
  e.operation = &operation;
  // The operation gets a float where the argument holds a double. The original is kept beside it
  // so that writing the entry back loses no precision. With no argument, callArgument keeps its
  // default.
  if (const bool* b = std::get_if<bool>(&argument)) e.callArgument = *b;
  else if (const double* d = std::get_if<double>(&argument)) e.callArgument = static_cast<float>(*d);
  else if (const std::string* s = std::get_if<std::string>(&argument)) e.callArgument = *s;
  e.argument = std::move(argument);
  e.componentName = std::move(componentName);
  e.operationName = std::move(operationName);
  m_entries.push_back(std::move(e));
}

bool CallbackList::EntryLive(const Entry& e) const {
  if (!e.alive) return false;
  // Only the target object is checked here. An authored entry still counts as live when the object
  // no longer has a matching component.
  if (e.authored) return e.target.IsAlive();
  return !e.hasOwner || HandleTable::IsLive(e.owner);
}

void CallbackList::Execute() {
  ++m_executing;
  // The end is fixed before the first call: with three entries, a fourth added by a handler waits
  // for the next Execute. The loop also checks the current size, in case the list has become
  // shorter.
  const std::size_t end = m_entries.size();
  for (std::size_t i = 0; i < end && i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (!e.alive) continue;
    if (!EntryLive(e)) {
      e.alive = false;   // its owner or target is gone: never call into it
      continue;
    }
    // Flagged before the call, so a handler that runs Execute again on this list does not call the
    // one-shot twice.
    if (e.oneShot) e.alive = false;
    if (!e.authored) {
      e.callable();
      continue;
    }
    SceneObject* target = e.target.Get();
    Component* component = nullptr;
    for (std::size_t c = 0; c < target->ComponentCount() && component == nullptr; ++c) {
      Component& candidate = target->ComponentAt(c);
      // The type must match exactly; a component of a derived class is passed over. When none
      // matches, the entry is skipped but stays in the list.
      if (!candidate.IsDestroyed() && typeid(candidate) == *e.type) component = &candidate;
    }
    if (component != nullptr) e.operation->invoke(*component, e.callArgument);
  }
  --m_executing;
  // In a nested Execute the depth is still above 0 here, so erasing is left to the outermost call.
  Compact();
}

std::size_t CallbackList::Count() const {
  return std::size_t(std::count_if(m_entries.begin(), m_entries.end(), [this](const Entry& e) { return EntryLive(e); }));
}

void CallbackList::Clear() {
  // Called from a handler, this also keeps the entries not yet reached from running.
  for (Entry& e : m_entries) e.alive = false;
  Compact();
}

void CallbackList::Compact() {
  if (m_executing > 0) return;
  std::erase_if(m_entries, [](const Entry& e) { return !e.alive; });
}

// --- scene files ---

bool CallbackList::ReadAuthored(const nlohmann::json& json, FieldReadContext& ctx) {
  if (!json.is_array()) {
    ctx.Fail("expected an array of callback entries, got " + JsonSnippet(json));
    return false;
  }
  // Comes after the array check, so a value of the wrong shape leaves the old entries untouched.
  // New entries are appended, which puts them behind any code entries already in the list.
  std::erase_if(m_entries, [](const Entry& e) { return e.authored; });
  const TypeRegistry* registry = ctx.Registry();
  // A bad entry turns the result false but does not stop the loop; the good entries around it are
  // still added.
  bool ok = true;
  for (std::size_t i = 0; i < json.size(); ++i) {
    FieldReadContext::Scope index(ctx, i);
    const nlohmann::json& item = json[i];
    if (!item.is_object()) {
      ctx.Fail("expected a callback entry object, got " + JsonSnippet(item) + "; entry dropped");
      ok = false;
      continue;
    }
    Ref<SceneObject> target;
    {
      FieldReadContext::Scope key(ctx, "target");
      const auto t = item.find("target");
      if (t == item.end() || t->is_null()) {
        ctx.Fail("missing target; entry dropped");
        ok = false;
        continue;
      }
      if (!FieldTraits<Ref<SceneObject>>::Read(*t, target, ctx) || target.Get() == nullptr) {
        ok = false;
        continue;
      }
    }
    const auto c = item.find("component");
    const std::string componentName = c != item.end() && c->is_string() ? c->get<std::string>() : "";
    // Without a registry no component type can be found, so every entry that gets this far is
    // dropped with an error.
    const ComponentType* type = registry != nullptr ? registry->FindComponent(componentName) : nullptr;
    if (type == nullptr) {
      FieldReadContext::Scope key(ctx, "component");
      ctx.Fail("unknown component type " + (c != item.end() ? JsonSnippet(*c) : std::string("(missing)")) +
               "; entry dropped");
      ok = false;
      continue;
    }
    const auto o = item.find("operation");
    const std::string operationName = o != item.end() && o->is_string() ? o->get<std::string>() : "";
    const NamedOperations::Entry* operation =
        registry != nullptr ? FindOperation(*registry, std::type_index(*type->type), operationName) : nullptr;
    if (operation == nullptr) {
      FieldReadContext::Scope key(ctx, "operation");
      ctx.Fail("unknown operation " + (o != item.end() ? JsonSnippet(*o) : std::string("(missing)")) + " of " +
               componentName + "; entry dropped");
      ok = false;
      continue;
    }
    CallbackArgument argument;
    const auto a = item.find("argument");
    if (a != item.end() && !a->is_null()) {
      if (a->is_boolean()) argument = a->get<bool>();
      else if (a->is_number()) argument = a->get<double>();
      else if (a->is_string()) argument = a->get<std::string>();
    }
    // An operation that takes nothing accepts any argument. A bool, number or string given to it
    // is kept and written back, while an array or object is not stored.
    const bool fits = (operation->argument == OperationArgumentKind::None) ||
                      (operation->argument == OperationArgumentKind::Bool && std::holds_alternative<bool>(argument)) ||
                      (operation->argument == OperationArgumentKind::Number && std::holds_alternative<double>(argument)) ||
                      (operation->argument == OperationArgumentKind::String && std::holds_alternative<std::string>(argument));
    if (!fits) {
      FieldReadContext::Scope key(ctx, "argument");
      // Indexed by the operation's argument kind, so the order must follow that enum. The first
      // name only holds its place, since an operation that takes nothing always fits.
      static const char* const NAMES[] = {"nothing", "a bool", "a number", "a string"};
      ctx.Fail(std::string(operationName) + " takes " + NAMES[int(operation->argument)] + ", got " +
               (a != item.end() ? JsonSnippet(*a) : std::string("nothing")) + "; entry dropped");
      ok = false;
      continue;
    }
    AddOperation(target, *type->type, *operation, std::move(argument), componentName, operationName);
  }
  return ok;
}

nlohmann::json CallbackList::WriteAuthored(FieldWriteContext& ctx) const {
  nlohmann::json out = nlohmann::json::array();
  for (const Entry& e : m_entries) {
    // Code entries are left out, as a callable has no form in scene data.
    if (!e.alive || !e.authored) continue;
    nlohmann::json item;
    item["target"] = FieldTraits<Ref<SceneObject>>::Write(e.target, ctx);
    item["component"] = e.componentName;
    item["operation"] = e.operationName;
    // With no argument held, the key is left out, which ReadAuthored takes as no argument.
    if (const bool* b = std::get_if<bool>(&e.argument)) item["argument"] = *b;
    else if (const double* d = std::get_if<double>(&e.argument)) item["argument"] = *d;
    else if (const std::string* s = std::get_if<std::string>(&e.argument)) item["argument"] = *s;
    out.push_back(std::move(item));
  }
  return out;
}

void CallbackList::CopyAuthored(const CallbackList& from, FieldCopyContext& ctx) {
  std::erase_if(m_entries, [](const Entry& e) { return e.authored; });
  for (const Entry& e : from.m_entries) {
    if (!e.alive || !e.authored) continue;
    Entry copy = e;
    // The plain copy above still has the source's target; this passes it through the copy context,
    // as for any other reference field.
    FieldTraits<Ref<SceneObject>>::Copy(e.target, copy.target, ctx);
    m_entries.push_back(std::move(copy));
  }
}

}  // namespace engine::ui
