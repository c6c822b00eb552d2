#pragma once

#include "engine/fsm/action.h"
#include "engine/fsm/value.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Preloads instances of a template into the pool on entering its state, then finishes at once. An object
/// without a TemplatePoolable preloads nothing.
class TemplatePoolPreloadAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f);
  void OnEnter() override;

  engine::fsm::FsmObject m_templateToPreload;
  engine::fsm::FsmInt m_numberToPreload{0};
};

}  // namespace game
