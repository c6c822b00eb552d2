#pragma once

#include "engine/core/scene/ref.h"
#include "presentation/ui/panel_view_base.h"

namespace engine {
class FieldSink;
class SceneObject;
}  // namespace engine

namespace game {

class OvUITxt;

/// The portrait panel: where the hero's figure stands and the label of his form's name.
class QuibPortraitView final : public PanelViewBase {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<engine::SceneObject> m_animParent;   // the object the figure stands under
  engine::Ref<OvUITxt> m_quibName;
};

}  // namespace game
