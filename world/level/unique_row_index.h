#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log/log.h"

namespace game {

/// A data table's key map: the key of each row to its index in the table's list.
using RowIndex = std::map<std::string, std::size_t, std::less<>>;

/// Builds `index` over `rows` in list order, the keys being unique: a row repeating an earlier key is
/// refused with an error naming the table's file, the list and the key, and dropped from the list, so
/// the first is kept and the key map and the list searches agree.
template <class Row>
void BuildUniqueRowIndex(std::vector<Row>& rows, RowIndex& index, std::string Row::*keyField, const std::string& source,
                         std::string_view list, std::string_view key) {
  index.clear();
  std::vector<Row> kept;
  kept.reserve(rows.size());
  for (Row& row : rows) {
    const std::string& k = row.*keyField;
    if (index.contains(k)) {
      engine::Log::Error(source + ": " + std::string(list) + " repeats the " + std::string(key) + " '" + k +
                         "'; the later row is refused and the first kept");
      continue;
    }
    index.emplace(k, kept.size());
    kept.push_back(std::move(row));
  }
  rows = std::move(kept);
}

}  // namespace game
