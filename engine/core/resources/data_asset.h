#pragma once

#include "engine/core/resources/asset.h"

namespace engine {

/// Base of editor data assets (the level and villager tables, achievements), one per file
/// `data/assets/NAME.json`: {"type": "LevelDatabase", "fields": { ... }}. A subclass declares its fields
/// with `void Fields(FieldSink&)` and is registered with TypeRegistry::AddDataAsset<T>("LevelDatabase");
/// Load<LevelDatabase> (or an AssetRef<LevelDatabase> field) then gives a LevelDatabase, and a file of
/// another type is refused with an error naming both.
class DataAsset : public Asset {
public:
  const AssetType& Type() const override { return Kind(); }
  /// Tries .json.
  static const AssetType& Kind();
};

}  // namespace engine
