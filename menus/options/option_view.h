#pragma once

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_view.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUIBtn;

/// The options panel's one button the code handles: the credits. The volume bars and the back button
/// are scene components of their own.
class OptionView final : public MBView {
public:
  void Fields(engine::FieldSink& f);

  engine::Ref<OvUIBtn> m_creditsButton;
};

}  // namespace game
