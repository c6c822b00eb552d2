#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene/ref.h"

namespace engine::fsm {

class Machine;

/// The `variables` of an Fsm component in a scene or template file: name -> value, in the type the
/// graph declares. Values are kept as read and checked against the graph once it is loaded; scene
/// objects are held as references, so Instantiate can remap them into the copy.
struct VariableOverrides {
  struct Entry {
    std::string name;
    nlohmann::json value;                 // the literal as written ({"ref": n} entries leave it null)
    std::vector<Ref<SceneObject>> refs;   // object values: one, or one per array element
    bool isRef = false;                   // the value is scene object reference(s)
  };

  std::string source;   // "data/templates/enemies/Bombee.json", for errors
  std::string key;      // "objects[0].components[2].fields.variables"
  std::vector<Entry> entries;

  /// Writes every entry into the machine's variables; a name the graph does not declare or a value of
  /// the wrong type is logged with the source file and key, and that variable keeps the graph's value.
  void Apply(Machine& machine) const;
};

}  // namespace engine::fsm
