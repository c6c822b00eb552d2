#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"

namespace game {

/// A named place in a level: an id and the object whose position it names. The room water keeps a list
/// of them as the heights it rises and falls to.
struct KeyedTransform {
  std::string idKey;
  engine::Ref<engine::SceneObject> transformValue;

  void Fields(engine::FieldSink& f) {
    f.Add("idKey", idKey);
    f.Add("transformValue", transformValue);
  }
};

}  // namespace game
