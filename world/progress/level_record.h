#pragma once

#include <string>
#include <vector>

#include "engine/core/reflect/field_sink.h"

namespace game {

/// What the save remembers of one level: its id (the level table's title), the villagers rescued there,
/// whether its end was reached and whether the map's road to it is open. The fields are in the order of
/// the slot file's members.
struct LevelRecord {
  std::string levelId;
  std::vector<std::string> villagersFound;   // always a list: empty when nobody was rescued
  bool isCompleted = false;
  bool isAccessibleByRoad = false;   // written by the world map

  void Fields(engine::FieldSink& f) {
    f.Add("levelId", levelId);
    f.Add("villagersFound", villagersFound);
    f.Add("isCompleted", isCompleted);
    f.Add("isAccessibleByRoad", isAccessibleByRoad);
  }

  bool operator==(const LevelRecord&) const = default;
};

}  // namespace game
