#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"

namespace game {

/// One input of a gate: the id that turns it on and the id that turns it off.
struct OnOffStrings {
  void Fields(engine::FieldSink& f) {
    f.Add("onEventId", onEventId);
    f.Add("offEventId", offEventId);
  }

  std::string onEventId;
  std::string offEventId;
};

}  // namespace game
