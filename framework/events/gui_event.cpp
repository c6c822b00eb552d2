#include "framework/events/gui_event.h"

#include "engine/core/scene/component.h"

namespace game {

void GuiEvent::SetModel(Model* model) {
  m_plainModel.reset();
  m_componentModel = nullptr;
  if (model == nullptr) return;
  if (dynamic_cast<engine::Component*>(model) != nullptr) m_componentModel = engine::Ref<Model>(model);
  else m_plainModel = model->weak_from_this().lock();   // plain models are made with make_shared
}

}  // namespace game
