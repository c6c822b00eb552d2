#include "framework/events/delegate.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/util/type_name.h"

namespace game::detail {

void ReportListenerError(std::string_view what, const std::type_info* targetType, const std::exception_ptr& error) {
  std::string message = "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
  }
  const std::string target = targetType != nullptr ? engine::FullTypeName(*targetType) : std::string("a function");
  engine::Log::Error("Listener " + target + " of " + std::string(what) + " threw: " + message +
                     "; the other listeners still run");
}

}  // namespace game::detail
