#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace game {

/// The identifier of a kind of thing, compared without regard to letter case. An id equals another only
/// when the other is of this id's class or a class derived from it, so a base-class id may equal a
/// derived-class id but not the other way round. Derived id classes derive from OvTypeIdOf<Self>.
class OvTypeId {
public:
  /// Throws std::invalid_argument("id cannot be null") for a null id.
  explicit OvTypeId(const char* id);
  OvTypeId(const char* id, std::string displayName);
  explicit OvTypeId(const std::string& id) : OvTypeId(id.c_str()) {}
  OvTypeId(const std::string& id, std::string displayName) : OvTypeId(id.c_str(), std::move(displayName)) {}
  virtual ~OvTypeId() = default;

  /// Lower-cased.
  const std::string& TypeId() const { return m_typeId; }
  /// As given.
  const std::string& DisplayName() const { return m_displayName; }

  virtual bool Equals(const OvTypeId* other) const;
  virtual std::size_t GetHashCode() const { return std::hash<std::string>{}(m_typeId); }
  virtual std::string ToString() const { return m_typeId; }

  friend bool operator==(const OvTypeId& a, const OvTypeId& b) { return a.Equals(&b); }

protected:
  /// Whether `other` is of this id's class or derives from it.
  virtual bool IsOfMyClass(const OvTypeId&) const { return true; }   // every id is an OvTypeId

private:
  std::string m_typeId;
  std::string m_displayName;
};

/// The base of a derived id class: `class ItemTypeId : public OvTypeIdOf<ItemTypeId> { using ...; };`.
template <class Self, class Base = OvTypeId>
class OvTypeIdOf : public Base {
public:
  using Base::Base;

protected:
  bool IsOfMyClass(const OvTypeId& other) const override { return dynamic_cast<const Self*>(&other) != nullptr; }
};

}  // namespace game

template <>
struct std::hash<game::OvTypeId> {
  std::size_t operator()(const game::OvTypeId& id) const { return id.GetHashCode(); }
};
