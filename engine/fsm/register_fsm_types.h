#pragma once

namespace engine {

class TypeRegistry;

// Registers every component, asset and enum type of this library by name.
void RegisterFsmTypes(TypeRegistry& registry);

namespace fsm {
class ActionTypes;
/// The runtime's own generic actions: SetVariable, CompareVariable, Wait, SendEvent, NextFrame.
/// ADAPTER: called by FsmRuntime until the type registry takes actions.
void RegisterGenericActions(ActionTypes& types);
}  // namespace fsm

}  // namespace engine
