/*
 * Overwrites a sprite widget's width and height with a configured size on mobile platforms. The
 * platform is tested only in Start, so a direct call to Resize applies the size anywhere.
 */
#include "menus/hud/resize_widget_if_mobile.h"

#include <cmath>

#include "engine/core/app/application.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/ui/sprite_widget.h"

namespace game {

void ResizeWidgetIfMobile::Fields(engine::FieldSink& f) { f.Add("m_newSize", m_newSize); }

void ResizeWidgetIfMobile::Start() {
  if (engine::Application::isMobile()) Resize();
}

void ResizeWidgetIfMobile::Resize() {
  engine::ui::SpriteWidget* sprite = GetComponent<engine::ui::SpriteWidget>();
  if (sprite == nullptr) return;
  // The default rounding mode rounds halves to the even neighbour.
  sprite->SetWidth(int(std::lrint(m_newSize.x)));
  // For example, a height of 40.5 becomes 40 and 41.5 becomes 42.
  sprite->SetHeight(int(std::lrint(m_newSize.y)));
}

void ResizeWidgetIfWiiU::Fields(engine::FieldSink& f) { f.Add("m_newSize", m_newSize); }

}  // namespace game
