/*
 * Formats the error line that Delegate::InvokeAs logs when a listener throws, looking up type
 * names only here, so a dispatch without exceptions does not pay for them; a null target type is
 * reported as a function.
 */
#include "framework/events/delegate.h"

#include <string>

#include "engine/core/log/log.h"
#include "engine/core/util/type_name.h"
#include "framework/utils/exception_text.h"

namespace game::detail {

void ReportListenerError(const DispatchName& what, const std::type_info* targetType, const std::exception_ptr& error) {
  const std::string message = ExceptionText(error);
  const std::string target = targetType != nullptr ? engine::FullTypeName(*targetType) : std::string("a function");
  const std::string dispatch = what.type != nullptr ? engine::FullTypeName(*what.type) : std::string(what.text);
  engine::Log::Error("Listener " + target + " of " + dispatch + " threw: " + message +
                     "; the other listeners still run");
}

}  // namespace game::detail
