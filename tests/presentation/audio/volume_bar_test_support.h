#pragma once

#include "presentation/ui/ov_ui_prog_bar.h"

namespace game::test {

/// A bar that keeps its fraction exactly as written.
class StubBar final : public UIProgBar {
public:
  float value = 0.0f;
  float pctFull() override { return value; }
  void SetPctFull(float v) override { value = v; }
  engine::Transform& transform() override { return *owner; }
  bool isHidden() override { return false; }
  void Hide(bool) override {}
  engine::Color tintColor() override { return engine::Color::White(); }
  void SetTintColor(engine::Color) override {}
  engine::Transform* owner = nullptr;
};

class StubOvBar final : public OvUIProgBar {
public:
  UIProgBar& progBar() override {
    // Set on every call, because the bar's transform() dereferences owner, which is null until the
    // bar is fetched through here.
    m_bar.owner = &GetTransform();
    return m_bar;
  }

private:
  StubBar m_bar;
};

}  // namespace game::test
