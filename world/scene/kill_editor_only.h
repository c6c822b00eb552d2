#pragma once

#include "engine/core/scene/component.h"

namespace game {

/// Destroys every object tagged "EditorOnly" but its own: at creation, at its first frame, in each
/// frame's update and after it, so editing aids that come in late (a loaded room) go too.
class KillEditorOnly final : public engine::Component {
public:
  void Awake() override { Kill(); }
  void Start() override { Kill(); }
  void Update() override { Kill(); }
  void LateUpdate() override { Kill(); }

private:
  void Kill();
};

}  // namespace game
