#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/callback_list.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

class Widget;

/// A checkbox or radio button. It flips on a click only, never on a press, and a disabled toggle
/// component ignores clicks. Toggles sharing a non-zero `group` are radio buttons: turning one on turns
/// the others off, and clicking the one that is on keeps it on. `activeSprite` shows at alpha 1 when on
/// and 0 when off. Every change of `value` raises onChange once.
class Toggle final : public Component, public ClickReceiver {
public:
  void Fields(FieldSink& f);
  void Awake() override;
  void OnDestroy() override;

  bool value() const { return m_value; }
  void SetValue(bool value);
  int group() const { return m_group; }
  void SetGroup(int group) { m_group = group; }
  Widget* activeSprite() const { return m_activeSprite.Get(); }
  void SetActiveSprite(Widget* sprite);
  bool startsActive() const { return m_startsActive; }

  CallbackList onChange;

  void OnClick() override;

private:
  void ShowValue();

  bool m_value = false;
  int m_group = 0;
  Ref<Widget> m_activeSprite;
  bool m_startsActive = false;
};

}  // namespace engine::ui
