#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math/mat4.h"
#include "engine/core/math/quat.h"
#include "engine/core/math/vec3.h"

namespace engine {

class SceneObject;
class Transform;

/// Told when a transform's world pose changes, through its own setters or an ancestor's (engine/physics
/// keeps colliders where their transforms are). Called synchronously inside the setter: record the change,
/// never move transforms from here.
class PoseListener {
public:
  virtual ~PoseListener() = default;
  virtual void OnPoseChanged(Transform& transform) = 0;
};

/// Which frame a rotation or translation is expressed in.
enum class Space { Self, World };

/// Position, rotation and scale of a SceneObject, relative to its parent, with the parent and the ordered
/// children. Every object has exactly one, owned by the object. The world matrix is cached and rebuilt on
/// demand; Version() grows whenever the world pose may have changed.
class Transform {
public:
  explicit Transform(SceneObject& owner) : m_object(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *m_object; }

  // --- local pose ---
  Vec3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(Quat q);
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s);
  /// Local rotation as Euler degrees (z, then x, then y), each in [0, 360).
  Vec3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  void SetLocalPose(Vec3 position, Quat rotation);

  // --- world pose ---
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 position, Quat rotation);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  /// World ("lossy") scale: the component-wise product of the local scales up the chain, so its sign is
  /// exact and rotations never change it.
  Vec3 LossyScale() const;

  /// World axes: where +x, +y and +z of this transform point.
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  /// Sets the world rotation to the shortest rotation taking +x to `v`; when `v` points along -x, the half
  /// turn about world up (so SetRight(-Right()) of an unrotated object turns it about the vertical).
  void SetRight(Vec3 v);
  /// Sets the world rotation to the shortest rotation taking +y to `v`; when `v` points along -y, the half
  /// turn about world forward.
  void SetUp(Vec3 v);
  /// Sets the world rotation to look along `v` with world up as up.
  void SetForward(Vec3 v);

  /// Turns by `degrees` about `axis`, given in this transform's own axes (Space::Self) or the world's.
  void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
  /// Turns by Euler degrees (z, then x, then y).
  void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
  /// Turns about the world axis through the world point `point`, moving the position with it.
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Moves by `delta`, in this transform's own axes or the world's.
  void Translate(Vec3 delta, Space relativeTo = Space::Self);

  // --- matrices and conversions ---
  const Mat4& LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  /// Local point to world, and back. A zero scale maps that axis to 0 on the way back.
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorldMatrix().TransformPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const;
  /// Directions: rotation only, length kept.
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
  /// Vectors: rotation and scale, no translation.
  Vec3 TransformVector(Vec3 v) const { return LocalToWorldMatrix().TransformDirection(v); }
  Vec3 InverseTransformVector(Vec3 v) const;

  // --- hierarchy ---
  Transform* Parent() const { return m_parent; }
  /// Moves under `parent` (nullptr: a root of the object's scene, appended last). Keeps the world pose by
  /// default, else the local pose. Refused (logged) when `parent` is this transform or a descendant.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  std::size_t ChildCount() const { return m_children.size(); }
  Transform& Child(std::size_t i) const { return *m_children[i]; }
  /// Index among the parent's children, or among the scene's roots for a root.
  std::size_t SiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  Transform& Root();
  /// True when this is `other` or below it.
  bool IsChildOf(const Transform& other) const;
  /// Direct child by a '/'-separated path of names; see SceneObject::FindChild.
  Transform* Find(std::string_view path) const;

  // --- change tracking ---
  /// Grows every time the world pose may have changed (own setters or an ancestor's).
  std::uint32_t Version() const { return m_version; }
  void AddPoseListener(PoseListener& listener);
  void RemovePoseListener(PoseListener& listener);

private:
  friend class SceneObject;
  friend class Engine;

  void WorldPoseChanged();           // marks this subtree dirty and tells listeners
  void DetachFromParent();           // leaves the parent's child list (or the scene's roots)
  void RebuildCache() const;

  SceneObject* m_object;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  std::vector<PoseListener*> m_listeners;
  Vec3 m_localPosition{};
  Quat m_localRotation{};
  Vec3 m_localScale = Vec3::One();
  std::uint32_t m_version = 0;
  mutable Mat4 m_worldMatrix;
  mutable Quat m_worldRotation{};
  mutable Vec3 m_worldScale = Vec3::One();
  mutable bool m_dirty = false;
};

}  // namespace engine
