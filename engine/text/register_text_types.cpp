/*
 * Makes the text component and its two enums known to a TypeRegistry by name.
 */
#include "engine/text/register_text_types.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/text/text_mesh.h"

namespace engine {

void RegisterTextTypes(TypeRegistry& registry) {
  registry.AddComponent<TextMesh>("TextMesh");
  // Names and values are passed as pairs, so an enumerator added to TextAlignment needs a pair
  // here as well.
  registry.AddEnum<TextAlignment>("TextAlignment",
                                  {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
  // The numeric values come from the enum, not from the order of this list; TextMesh::Layout
  // derives row and column from them.
  registry.AddEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
