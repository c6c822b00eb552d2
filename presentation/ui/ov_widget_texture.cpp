/*
 * Hands a new texture to the TextureWidget on the same object, looked up afresh on each call;
 * without that widget the call changes nothing.
 */
#include "presentation/ui/ov_widget_texture.h"

#include "engine/core/scene/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_widget.h"

namespace game {

void OvWidgetTexture::UpdateTexture(engine::TextureRef texture) {
  engine::ui::TextureWidget* widget = GetComponent<engine::ui::TextureWidget>();
  if (widget == nullptr) return;
  widget->SetMainTexture(std::move(texture));
  widget->MarkAsChanged();
}

}  // namespace game
