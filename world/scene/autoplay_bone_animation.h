#pragma once

#include <string>

#include "engine/bone/bone_rig.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Plays one clip of a bone animation at its first frame.
class AutoplayBoneAnimation final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  std::string m_animationName;
  engine::Ref<engine::bone::BoneRig> m_boneAnimation;
};

}  // namespace game
