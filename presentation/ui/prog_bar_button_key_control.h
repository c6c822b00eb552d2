#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

class OvUIButtonKeys;
class OvUIProgBar;

/// Moves the bar on its own object by 0.2 with Left and Right while that object's key navigation is the
/// selected one (the options screens' volume and opacity bars). Left and Right in one frame apply in
/// that order; the bar keeps its own limits.
class ProgBarButtonKeyControl final : public engine::Component {
public:
  /// What one press moves the bar by.
  static constexpr float STEP = 0.2f;

  void Start() override;
  void Update() override;

  OvUIButtonKeys* buttonKeys() const { return m_buttonKeys.Get(); }
  void SetButtonKeys(OvUIButtonKeys* keys) { m_buttonKeys = keys; }

private:
  engine::Ref<OvUIButtonKeys> m_buttonKeys;
  engine::Ref<OvUIProgBar> m_localProgBar;
};

}  // namespace game
