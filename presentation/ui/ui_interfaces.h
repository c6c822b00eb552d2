#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/bounds.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec3.h"
#include "framework/events/delegate.h"
#include "framework/transitions/transition.h"
#include "presentation/ui/rect3d.h"
#include "presentation/ui/ui_event_args.h"

namespace engine {
class Texture;
class Transform;
using TextureRef = std::shared_ptr<Texture>;
}  // namespace engine

namespace game {

class PanelTransition;

// Toolkit-neutral widget interfaces. Screens, menus and the HUD hold these and never a concrete toolkit;
// the Ov facade components implement them by forwarding to a back-end. The shared bases are virtual, so a
// widget that is a button, a text and a tintable has one transform, one isHidden and one Hide.

enum class UIClickableControlState : int { NORMAL = 0, OVER = 1, ACTIVE = 2, DISABLED = 3 };

/// Handlers of GotClicked and ValueUpdated: who raised it and with what.
using UIEvent = Delegate<EventSender, const EventArgs&>;
/// Callbacks of Clicked: no arguments.
using UIClickedEvent = Delegate<>;

class UIHidable {
public:
  virtual ~UIHidable() = default;
  /// The transform that stands for the widget.
  virtual engine::Transform& transform() = 0;
  virtual bool isHidden() = 0;
  /// true hides, false shows.
  virtual void Hide(bool tf) = 0;
};

class UITintable : public virtual UIHidable {
public:
  /// The widget's colour, alpha included.
  virtual engine::Color tintColor() = 0;
  virtual void SetTintColor(engine::Color color) = 0;
};

class UIRect {
public:
  virtual ~UIRect() = default;
  virtual void SetSize(float w, float h) = 0;
  virtual float width() = 0;
  virtual float height() = 0;
};

/// What a back-end's NotSupportedError says for an operation it does not offer (clipping, mostly).
inline constexpr const char* UI_NOT_SUPPORTED = "Implement me if you want me";

class Clippable {
public:
  virtual ~Clippable() = default;
  /// Limits drawing to a world-space rectangle.
  virtual void SetClippingRect(Rect3D rect) = 0;
  virtual void Unclip() = 0;
};

class UIHasInit {
public:
  virtual ~UIHasInit() = default;
  virtual void Init() = 0;
};

class UIText : public virtual UIHidable, public virtual Clippable, public virtual UITintable {
public:
  virtual std::string text() = 0;
  virtual void SetText(std::string_view text) = 0;
  virtual float textWidth() = 0;
  virtual float textHeight() = 0;
};

class UIConstraints {
public:
  virtual ~UIConstraints() = default;
  virtual float maxWidth() = 0;
  virtual void SetMaxWidth(float width) = 0;
};

class UIClickable : public virtual UIHidable {
public:
  virtual UIEvent& GotClicked() = 0;
  virtual UIClickableControlState controlState() = 0;
  /// A click performed from code.
  virtual void Click() = 0;
  virtual bool controlEnabled() = 0;
  virtual void SetControlEnabled(bool enabled) = 0;
};

class UIBtn : public virtual UIClickable,
              public virtual UIHidable,
              public virtual UIText,
              public virtual Clippable,
              public virtual UITintable,
              public virtual UIRect,
              public virtual UIHasInit {
public:
  virtual UIClickedEvent& Clicked() = 0;
  /// The axis-aligned box of the button in world space.
  virtual engine::Bounds bounds() = 0;
};

class UICheckbx : public virtual UIClickable, public virtual UIHidable {
public:
  virtual bool isChecked() = 0;
};

class UIProgBar : public virtual UIHidable, public virtual UITintable {
public:
  /// Fill fraction, 0 empty to 1 full.
  virtual float pctFull() = 0;
  virtual void SetPctFull(float value) = 0;
};

class UIToggle : public virtual UIHidable {
public:
  virtual UIEvent& ValueUpdated() = 0;
  virtual std::string curStateLabel() = 0;
  virtual int numStates() = 0;
  virtual std::string GetStateLabel(int ix) = 0;
  virtual void SetStateLabel(int ix, std::string_view text) = 0;
  virtual void SetToggleState(int ix, bool supressEvent) = 0;
  virtual int curStateNum() = 0;
  virtual bool controlEnabled() = 0;
  virtual void SetControlEnabled(bool enabled) = 0;
};

class UISprite : public virtual UIToggle,
                 public virtual UIHidable,
                 public virtual UITintable,
                 public virtual UIRect,
                 public virtual Clippable,
                 public virtual UIHasInit {
public:
  virtual void DoAnim(int index) = 0;
  virtual void PlayAnim(int index) = 0;
  // World-space corners.
  virtual engine::Vec3 topLeft() = 0;
  virtual engine::Vec3 bottomLeft() = 0;
  virtual engine::Vec3 topRight() = 0;
  virtual engine::Vec3 bottomRight() = 0;
};

class UITexture {
public:
  virtual ~UITexture() = default;
  virtual void UpdateTexture(engine::TextureRef texture) = 0;
};

class UIPnl;
/// Handlers of a panel's bring-in and dismissal ends.
using UIPnlEvent = Delegate<UIPnl&>;
/// A per-frame callback of a panel transition: the transition's time and the frame time.
using OnTransitionFrameDelegate = std::function<void(float, float)>;

class UIPnl {
public:
  virtual ~UIPnl() = default;
  virtual UIPnlEvent& DismissCompleted() = 0;
  virtual UIPnlEvent& BringInCompleted() = 0;
  virtual engine::Transform& transform() = 0;
  /// Builds, without starting, the transition that plays the panel's transition named by t.
  virtual TransitionPtr PrepareTransition(const PanelTransition& t, OnTransitionFrameDelegate onFrameDel) = 0;
  /// Finds and starts the panel's transition named by t.
  virtual void StartTransition(const PanelTransition& t) = 0;
  virtual void BringInImmediate() = 0;
  virtual void DismissImmediate() = 0;
};

class UIPnlMgr {
public:
  virtual ~UIPnlMgr() = default;
  virtual void BringIn(UIPnl& p) = 0;
  virtual void BringInImmediate(UIPnl& p) = 0;
  virtual void Dismiss(UIPnl& p) = 0;
  virtual void DismissImmediate(UIPnl& p) = 0;
};

class Sprite : public virtual UIHidable, public virtual UIRect, public virtual UITintable {
public:
  virtual float alpha() = 0;
  virtual void SetAlpha(float alpha) = 0;
};

/// A marker for list widgets.
class UIList {
public:
  virtual ~UIList() = default;
};

}  // namespace game
