#pragma once

namespace engine {

class TypeRegistry;

// Registers every component, asset and enum type of this library by name.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
