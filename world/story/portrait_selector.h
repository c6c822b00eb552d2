#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvUITxt;

/// Shows the portrait of whoever speaks. The portraits are the selector's direct children, each named by
/// its portrait id; ids are compared without regard to case, while the name label shows the localisation
/// of the id as it was passed.
class PortraitSelector final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// The speaker's name into the label, and their portrait in place of the one shown.
  void DisplayPortrait(const std::string& id);
  /// Hides or shows the portrait of `portraitId`. An empty id does nothing; an unknown one warns.
  void Hide(const std::string& portraitId, bool hide);

  /// Lower-case portrait id to its object, made on first use from the direct children; every portrait
  /// kept starts hidden, and a second child of the same id is reported and left as it was.
  const std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>>& portraitDictionary();
  const std::string& currentlyDisplayedPortrait() const { return m_currentlyDisplayedPortrait; }

  engine::Ref<OvUITxt> m_nameLabel;   // optional

private:
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> m_portraitDictionary;
  bool m_dictionaryBuilt = false;
  std::string m_currentlyDisplayedPortrait;   // lower case
};

}  // namespace game
