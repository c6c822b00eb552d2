#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine::bone {

class BoneRig;

/// Sits on a bone collider's object and turns the physics trigger enter and exit calls into the rig's
/// collider-trigger handlers, with the collider's tag. Stays are not forwarded.
class BoneColliderRelay final : public Component {
public:
  void Setup(BoneRig& rig, std::string tag);
  const std::string& tag() const { return m_tag; }

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

private:
  Ref<BoneRig> m_rig;
  std::string m_tag;
};

}  // namespace engine::bone
