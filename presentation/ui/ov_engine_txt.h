#pragma once

#include <memory>

#include "engine/core/scene/ref.h"
#include "presentation/ui/ov_ui_txt.h"

namespace engine {
class FieldSink;
class TextMesh;
}  // namespace engine

namespace game {

/// A text back-end over the engine's text mesh. It has no size and no width limit: those log an error
/// and answer 0.
class EngineTxt final : public UIText, public UIConstraints {
public:
  EngineTxt(engine::TextMesh* text, engine::Transform& owner);

  std::string text() override;
  void SetText(std::string_view text) override;
  float textWidth() override;
  float textHeight() override;
  engine::Transform& transform() override;
  /// True while the text's object is not active in the hierarchy.
  bool isHidden() override;
  void Hide(bool tf) override;
  void SetClippingRect(Rect3D rect) override;
  void Unclip() override;
  engine::Color tintColor() override;
  void SetTintColor(engine::Color color) override;
  float maxWidth() override;
  void SetMaxWidth(float width) override;

private:
  engine::Ref<engine::TextMesh> m_text;
  engine::Transform* m_owner;
};

/// The text facade over the text mesh on its own object.
class OvEngineTxt final : public OvUITxt {
public:
  void Fields(engine::FieldSink&) {}
  UIText& uiText() override;

private:
  std::unique_ptr<EngineTxt> m_uiText;
};

}  // namespace game
