#pragma once

#include "engine/core/scene/component.h"
#include "framework/mvp/template_generic_object_placement.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The animated-sprite facade. Nothing in the game gives it a back-end yet; unlike the other facades its
/// transform is the back-end's, and it holds ValueUpdated itself (nothing here raises it).
class OvUISprite : public engine::Component, public virtual UISprite {
public:
  void DoAnim(int index) override { sprite().DoAnim(index); }
  void PlayAnim(int index) override { sprite().PlayAnim(index); }
  engine::Vec3 topLeft() override { return sprite().topLeft(); }
  engine::Vec3 bottomLeft() override { return sprite().bottomLeft(); }
  engine::Vec3 topRight() override { return sprite().topRight(); }
  engine::Vec3 bottomRight() override { return sprite().bottomRight(); }
  UIEvent& ValueUpdated() override { return m_valueUpdated; }
  std::string curStateLabel() override { return sprite().curStateLabel(); }
  int numStates() override { return sprite().numStates(); }
  std::string GetStateLabel(int ix) override { return sprite().GetStateLabel(ix); }
  void SetStateLabel(int ix, std::string_view text) override { sprite().SetStateLabel(ix, text); }
  void SetToggleState(int ix, bool supressEvent) override { sprite().SetToggleState(ix, supressEvent); }
  int curStateNum() override { return sprite().curStateNum(); }
  bool controlEnabled() override { return sprite().controlEnabled(); }
  void SetControlEnabled(bool enabled) override { sprite().SetControlEnabled(enabled); }
  engine::Transform& transform() override { return sprite().transform(); }
  bool isHidden() override { return sprite().isHidden(); }
  void Hide(bool tf) override { sprite().Hide(tf); }
  engine::Color tintColor() override { return sprite().tintColor(); }
  void SetTintColor(engine::Color color) override { sprite().SetTintColor(color); }
  void SetSize(float w, float h) override { sprite().SetSize(w, h); }
  float width() override { return sprite().width(); }
  float height() override { return sprite().height(); }
  void SetClippingRect(Rect3D rect) override { sprite().SetClippingRect(rect); }
  void Unclip() override { sprite().Unclip(); }
  void Init() override { sprite().Init(); }

  virtual UISprite& sprite() = 0;

private:
  UIEvent m_valueUpdated{"ValueUpdated"};
};

/// Places a sprite template as a child and holds its facade.
class OvUISpritePlacement final : public TemplateGenericObjectPlacement<OvUISprite> {};

/// A size facade over a plain back-end. Nothing in the game subclasses it yet.
class OvUIRect : public UIRect {
public:
  void SetSize(float w, float h) override { rect().SetSize(w, h); }
  float width() override { return rect().width(); }
  float height() override { return rect().height(); }

  virtual UIRect& rect() = 0;
};

}  // namespace game
