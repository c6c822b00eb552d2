#pragma once

namespace game {

/// Marks a record the save slot holds and hands to the file: the level records, the key flags and, with
/// the slot file, the slot's other records. The save service finds them by type for the subsystems that
/// own their content (see ISaveService::GetSavedData).
class ISaveable {
public:
  virtual ~ISaveable() = default;
};

}  // namespace game
