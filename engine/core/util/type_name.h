#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The demangled C++ name of a type: "game::MBGenericPresenter<game::TitleSceneModel>". Log lines use it.
/// The result is cached per type, so the reference stays valid for the life of the process.
const std::string& FullTypeName(const std::type_info& type);
/// The same name with every namespace (and enclosing class) qualifier removed:
/// "MBGenericPresenter<TitleSceneModel>".
const std::string& SimpleTypeName(const std::type_info& type);

/// Removes every "qualifier::" from a demangled name, inside template arguments too.
std::string StripQualifiers(const std::string& name);

template <typename T>
const std::string& FullTypeName() {
  return FullTypeName(typeid(T));
}
template <typename T>
const std::string& SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}
/// Names of a live object's dynamic type (its most derived class, when T is polymorphic).
template <typename T>
const std::string& FullTypeNameOf(const T& object) {
  return FullTypeName(typeid(object));
}
template <typename T>
const std::string& SimpleTypeNameOf(const T& object) {
  return SimpleTypeName(typeid(object));
}

}  // namespace engine
