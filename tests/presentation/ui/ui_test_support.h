/*
 * Supplies stub buttons and texts so that UI tests can work through the facades without toolkit
 * widgets. Each facade owns its back-end and fills in the back-end's owner transform when it hands
 * out a reference. A test then reads the stored state back, or calls Fire to raise the click
 * events, which a ClickCounter can tally. The owner is a raw pointer to a transform the back-end
 * does not own, so that object must live as long as the stub is used.
 */
#pragma once

#include <string>

#include "engine/core/scene/scene_object.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game::test {

/// A button back-end that stores what it is told and raises its events on request.
class StubBtn final : public UIBtn {
public:
  engine::Transform* owner = nullptr;
  bool hidden = false;
  bool enabled = true;
  std::string label;
  engine::Color tint = engine::Color::White();
  int inits = 0;

  // Raises GotClicked before Clicked, and does so even when the button is disabled or hidden,
  // since neither flag is looked at here.
  void Fire() {
    m_gotClicked.Invoke(SenderOf(*this), EventArgs::Empty());
    m_clicked.Invoke();
  }

  UIClickedEvent& Clicked() override { return m_clicked; }
  engine::Bounds bounds() override { return {}; }
  UIEvent& GotClicked() override { return m_gotClicked; }
  // Derived from `enabled`, so it cannot disagree with controlEnabled(); being hidden does not
  // change it.
  UIClickableControlState controlState() override {
    return enabled ? UIClickableControlState::NORMAL : UIClickableControlState::DISABLED;
  }
  void Click() override { Fire(); }
  bool controlEnabled() override { return enabled; }
  void SetControlEnabled(bool e) override { enabled = e; }
  // Needs `owner` to be set; StubOvBtn::button() sees to that before it hands the back-end out.
  engine::Transform& transform() override { return *owner; }
  bool isHidden() override { return hidden; }
  void Hide(bool tf) override { hidden = tf; }
  std::string text() override { return label; }
  void SetText(std::string_view t) override { label = std::string(t); }
  float textWidth() override { return 0; }
  float textHeight() override { return 0; }
  void SetClippingRect(Rect3D) override {}
  void Unclip() override {}
  engine::Color tintColor() override { return tint; }
  void SetTintColor(engine::Color c) override { tint = c; }
  // The size is dropped, so width() and height() still answer 0 afterwards.
  void SetSize(float, float) override {}
  float width() override { return 0; }
  float height() override { return 0; }
  void Init() override { ++inits; }

private:
  UIEvent m_gotClicked{"GotClicked"};
  UIClickedEvent m_clicked{"Clicked"};
};

/// A button facade over its own StubBtn, whose widget stands on `widget` (its own object by default).
class StubOvBtn final : public OvUIBtn {
public:
  UIBtn& button() override {
    // The owner is chosen on the first call and then kept, so `widget` has to be set before
    // anything reads the button.
    if (m_backend.owner == nullptr) m_backend.owner = widget != nullptr ? widget : &GetTransform();
    ++reads;
    return m_backend;
  }
  // Goes through button() so that the owner is set, which also adds one to `reads`; a test that
  // compares read counts has to allow for its own calls.
  StubBtn& backend() {
    button();
    return m_backend;
  }

  engine::Transform* widget = nullptr;
  int reads = 0;

private:
  StubBtn m_backend;
};

/// Counts the raises of a button's two click events and remembers the last sender.
struct ClickCounter final : Trackable {
  int clicked = 0;
  int gotClicked = 0;
  EventSender lastSender = nullptr;
  // Keeps only the address, which is enough to compare with a known object such as
  // EventArgs::Empty(); the arguments themselves are not copied.
  const EventArgs* lastArgs = nullptr;
  void OnClicked() { ++clicked; }
  void OnGotClicked(EventSender sender, const EventArgs& args) {
    ++gotClicked;
    lastSender = sender;
    lastArgs = &args;
  }
  // One counter can watch several buttons: their counts add up, and lastSender tells which of them
  // raised GotClicked last.
  void Watch(UIBtn& button) {
    button.Clicked().Add(*this, &ClickCounter::OnClicked);
    button.GotClicked().Add(*this, &ClickCounter::OnGotClicked);
  }
};

/// A text back-end that stores what it shows.
class StoredText final : public UIText {
public:
  engine::Transform* owner = nullptr;
  std::string shown;
  std::string text() override { return shown; }
  void SetText(std::string_view t) override { shown = std::string(t); }
  float textWidth() override { return 0; }
  float textHeight() override { return 0; }
  engine::Transform& transform() override { return *owner; }
  bool isHidden() override { return false; }
  void Hide(bool) override {}
  void SetClippingRect(Rect3D) override {}
  void Unclip() override {}
  engine::Color tintColor() override { return engine::Color::White(); }
  void SetTintColor(engine::Color) override {}
};

/// A text facade over its own StoredText, standing on the facade's object.
class StoredOvTxt final : public OvUITxt {
public:
  UIText& uiText() override {
    m_text.owner = &GetTransform();
    return m_text;
  }
  // Reads the stored text directly, without setting the owner as uiText() does.
  const std::string& shown() const { return m_text.shown; }

private:
  StoredText m_text;
};

}  // namespace game::test
