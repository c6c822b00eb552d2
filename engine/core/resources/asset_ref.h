#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/resources/asset.h"

namespace engine {

/// A typed, shared handle to a loaded asset (Resources::Load<T>, or an asset field of a component). Empty
/// means "no asset". An asset stays loaded while any handle holds it; Resources::UnloadUnused frees the
/// ones nobody holds. Cheap to copy.
template <class T>
class AssetRef {
public:
  AssetRef() = default;
  AssetRef(std::nullptr_t) {}
  explicit AssetRef(std::shared_ptr<T> asset) : m_asset(std::move(asset)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  AssetRef(const AssetRef<U>& other) : m_asset(other.Shared()) {}

  T* Get() const { return m_asset.get(); }
  T* operator->() const { return m_asset.get(); }
  T& operator*() const { return *m_asset; }
  explicit operator bool() const { return m_asset != nullptr; }
  void Reset() { m_asset.reset(); }

  /// The asset's content-relative path, or "" for an empty handle.
  const std::string& Path() const {
    static const std::string none;
    return m_asset ? m_asset->Path() : none;
  }
  const std::shared_ptr<T>& Shared() const { return m_asset; }

  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.m_asset == b.m_asset; }
  friend bool operator==(const AssetRef& a, std::nullptr_t) { return a.m_asset == nullptr; }

private:
  std::shared_ptr<T> m_asset;
};

}  // namespace engine
