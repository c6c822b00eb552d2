/*
 * Routes a request for an object to the typed pool with the matching id. The pools come from a
 * transform hierarchy or a given list, and are checked for duplicate ids unless the caller turns
 * that off. Lookups scan the list in order, and an unknown id gives a warning and null instead of
 * an exception.
 */
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mvp_text.h"
#include "framework/pools/poolable.h"
#include "framework/utils/ov_utils.h"

namespace game {

/// Hands out objects of several kinds, each from the typed pool whose id is asked for.
template <class T>
class GenericMultitypeObjectPool : public MultitypeObjectPool<T> {
public:
  /// Every typed pool on `poolRoot` and below it, depth first; the ids must be unique.
  explicit GenericMultitypeObjectPool(const engine::Transform& poolRoot)
      : GenericMultitypeObjectPool(OvUtils::GetComponentsInChildren<TypedObjectPool<T>>(poolRoot), true) {}
  explicit GenericMultitypeObjectPool(std::vector<TypedObjectPool<T>*> pools) : GenericMultitypeObjectPool(std::move(pools), true) {}
  /// Throws std::invalid_argument naming both pools when `validate` and two pools share an id.
  GenericMultitypeObjectPool(std::vector<TypedObjectPool<T>*> pools, bool validate) {
    // Must run before the move, which would leave an empty list to check. A throw here also means
    // no pool object is constructed.
    if (validate) ValidateUniqueObjectTypeIds(pools);
    m_servicePools = std::move(pools);
  }

  // An unknown id logs two warnings, one from GetPool and one from here. A null returned by the
  // pool itself is passed on without a warning.
  T* GetInstance(std::int32_t objectTypeId) override {
    if (TypedObjectPool<T>* pool = GetPool(objectTypeId)) {
      return pool->GetInstance();
    }
    engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) +
                         "::GetInstance NO SERVICE TYPE FOUND FOR TYPE ID: " + std::to_string(objectTypeId));
    return nullptr;
  }

  TypedObjectPool<T>* GetPool(std::int32_t objectTypeId) const {
    for (TypedObjectPool<T>* pool : m_servicePools) {
      // The first match wins, which matters only when validation was skipped and two pools share
      // an id.
      if (pool->objectTypeId() == objectTypeId) return pool;
    }
    engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) +
                         "::GetInstance NO SERVICE POOL FOUND FOR TYPE ID: " + std::to_string(objectTypeId));
    return nullptr;
  }

  /// The pools' ids in their order.
  std::vector<std::int32_t> supportedTypeIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(m_servicePools.size());
    for (const TypedObjectPool<T>* pool : m_servicePools) ids.push_back(pool->objectTypeId());
    return ids;
  }
  std::size_t numSupportedTypes() const { return m_servicePools.size(); }
  const std::vector<TypedObjectPool<T>*>& servicePools() const { return m_servicePools; }

private:
  static void ValidateUniqueObjectTypeIds(const std::vector<TypedObjectPool<T>*>& pools) {
    std::map<std::int32_t, TypedObjectPool<T>*> seen;
    for (TypedObjectPool<T>* pool : pools) {
      // A failed emplace leaves the earlier entry in place, so `it` points to the first pool with
      // this id. With ids 3, 5, 3 the third pool throws, and the message names the third pool and
      // then the first.
      const auto [it, added] = seen.emplace(pool->objectTypeId(), pool);
      if (!added) {
        throw std::invalid_argument("Illegal duplication of objectTypeId " + std::to_string(pool->objectTypeId()) +
                                    " in pools " + pool->name() + " and " + it->second->name());
      }
    }
  }

  // Plain pointers that are never deleted here: the pools must outlive this object, and none may
  // be null, since they are dereferenced unchecked.
  std::vector<TypedObjectPool<T>*> m_servicePools;
};

}  // namespace game
