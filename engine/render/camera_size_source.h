#pragma once

namespace engine {

/// A component on a camera's object that supplies the camera's orthographic size in place of the
/// camera's own (the sprite camera of engine/sprite). Found by interface on the camera's object.
class CameraSizeSource {
public:
  virtual ~CameraSizeSource() = default;
  /// The orthographic size to use; return a value <= 0 to leave the camera's own in force.
  virtual float CameraOrthographicSize() const = 0;
};

}  // namespace engine
