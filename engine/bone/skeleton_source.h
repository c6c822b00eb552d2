#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::bone {

/// The text of a skeleton file at a content path ("resources/Skeletons/hero.json"), read from the
/// content folder. Absolute paths and ".." are refused; a missing file logs one error naming it.
std::optional<std::string> ReadSkeletonText(std::string_view path);

}  // namespace engine::bone
