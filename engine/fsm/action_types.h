#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/fsm/action.h"
#include "engine/core/reflect/type_registry.h"

namespace engine::fsm {

/// Which hooks an action class overrides; the runtime calls only those.
enum ActionHook : std::uint8_t {
  ACTION_UPDATE = 1 << 0,
  ACTION_FIXED_UPDATE = 1 << 1,
  ACTION_LATE_UPDATE = 1 << 2,
};

/// What the runtime knows of one registered action class.
struct ActionType {
  std::string name;
  std::unique_ptr<Action> (*make)() = nullptr;                    // a default-constructed action
  std::unique_ptr<Action> (*clone)(const Action&) = nullptr;      // a copy with every field value
  std::vector<EventName> sends;                                  // literal events the class can send
  std::string description;                                       // what a graph author must know; may be empty
  void (*fields)(Action& action, FieldSink& sink) = nullptr;    // null: the class declares none
  std::uint8_t hooks = 0;                                        // ActionHook bits
};

/// The registered action classes by name. It lives in the type registry as an extension, filled by
/// `registry.AddAction<IdleAction>("IdleAction").Sends({"grab", "walk"})`.
class ActionTypes {
public:
  class Builder {
  public:
    explicit Builder(ActionType* type) : m_type(type) {}
    /// Declares the literal events the class can send, for the graph lint.
    Builder& Sends(std::initializer_list<std::string_view> events) {
      if (m_type != nullptr)
        for (std::string_view e : events) m_type->sends.emplace_back(e);
      return *this;
    }
    /// The text shown to whoever places the action in a graph: the contract it cannot enforce itself.
    Builder& Description(std::string_view text) {
      if (m_type != nullptr) m_type->description = std::string(text);
      return *this;
    }

  private:
    ActionType* m_type;
  };

  /// Registers T under `name`; a duplicate name logs an error and keeps the first.
  template <class T>
  Builder Action(std::string_view name) {
    static_assert(std::is_base_of_v<fsm::Action, T>, "actions derive from engine::fsm::Action");
    static_assert(std::is_copy_constructible_v<T>, "each machine copies the graph's action objects");
    // Only the class's own functions are made per class; the record is built out of line (see Add).
    void (*fields)(fsm::Action&, FieldSink&) = nullptr;
    if constexpr (requires(T& t, FieldSink& f) { t.Fields(f); })
      fields = [](fsm::Action& a, FieldSink& f) { static_cast<T&>(a).Fields(f); };
    return Builder(Add(
        name, [] { return std::unique_ptr<fsm::Action>(std::make_unique<T>()); },
        [](const fsm::Action& a) { return std::unique_ptr<fsm::Action>(std::make_unique<T>(static_cast<const T&>(a))); },
        fields, HooksOf<T>()));
  }

  const ActionType* Find(std::string_view name) const;
  /// Every registered type, in registration order.
  const std::vector<std::unique_ptr<ActionType>>& All() const { return m_types; }

  /// A class overrides a hook when its own (or an intermediate base's) declaration hides Action's.
  /// A class overrides a hook when its own (or an intermediate base's) declaration hides Action's; a
  /// hook that cannot be named from here (private, overloaded) counts as overridden, which is safe.
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    using Base = fsm::Action;
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), void (Base::*)()>; })
      hooks |= ACTION_UPDATE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), void (Base::*)()>; })
      hooks |= ACTION_FIXED_UPDATE;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnLateUpdate), void (Base::*)()>; })
      hooks |= ACTION_LATE_UPDATE;
    return hooks;
  }

private:
  ActionType* Add(std::string_view name, std::unique_ptr<fsm::Action> (*make)(),
                  std::unique_ptr<fsm::Action> (*clone)(const fsm::Action&), void (*fields)(fsm::Action&, FieldSink&),
                  std::uint8_t hooks);

  std::vector<std::unique_ptr<ActionType>> m_types;
  std::unordered_map<std::string, ActionType*> m_byName;
};

}  // namespace engine::fsm

namespace engine {

/// registry.AddAction<T>(name) for state-machine actions.
template <class T>
struct ActionRegistrar<T, std::enable_if_t<std::is_base_of_v<fsm::Action, T>>> {
  static fsm::ActionTypes::Builder Add(TypeRegistry& registry, std::string_view name) {
    return registry.Extension<fsm::ActionTypes>().Action<T>(name);
  }
};

}  // namespace engine
