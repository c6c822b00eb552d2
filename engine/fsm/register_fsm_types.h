#pragma once

namespace engine {

class TypeRegistry;

// Registers every component, asset and enum type of this library by name.
void RegisterFsmTypes(TypeRegistry& registry);


}  // namespace engine
