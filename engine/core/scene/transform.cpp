/*
 * Keeps local position, rotation and scale as the source of truth and derives world values on
 * demand. Pose setters, including those given world values, store local fields and then call
 * WorldPoseChanged, which marks the subtree dirty, raises versions and notifies listeners. World
 * getters rebuild a dirty cache from the parent, which may first rebuild its own. Reparenting
 * edits child and root lists, then refreshes the active state.
 */
#include "engine/core/scene/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene.h"
#include "engine/core/scene/scene_object.h"

namespace engine {

namespace {

// An axis with zero scale gives 0 instead of infinity or NaN: (4, 3, 5) divided by (2, 0, 1)
// becomes (2, 0, 5).
float SafeDivide(float a, float b) { return b != 0.0f ? a / b : 0.0f; }
Vec3 SafeDivide(Vec3 a, Vec3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
  m_localPosition = p;
  WorldPoseChanged();
}

void Transform::SetLocalRotation(Quat q) {
  m_localRotation = q;
  WorldPoseChanged();
}

void Transform::SetLocalScale(Vec3 s) {
  m_localScale = s;
  WorldPoseChanged();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation) {
  m_localPosition = position;
  m_localRotation = rotation;
  WorldPoseChanged();
}

void Transform::RebuildCache() const {
  const Mat4 local = Mat4::TRS(m_localPosition, m_localRotation, m_localScale);
  if (m_parent != nullptr) {
    // This first call brings the parent's cache up to date, climbing through as many dirty
    // ancestors as there are; the two parent reads below then use stored values.
    m_worldMatrix = m_parent->LocalToWorldMatrix() * local;
    m_worldRotation = m_parent->Rotation() * m_localRotation;
    m_worldScale = Scale(m_parent->LossyScale(), m_localScale);
  } else {
    m_worldMatrix = local;
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  }
  m_dirty = false;
}

const Mat4& Transform::LocalToWorldMatrix() const {
  if (m_dirty) RebuildCache();
  return m_worldMatrix;
}

Vec3 Transform::Position() const { return LocalToWorldMatrix().Position(); }

Quat Transform::Rotation() const {
  if (m_dirty) RebuildCache();
  return m_worldRotation;
}

Vec3 Transform::LossyScale() const {
  if (m_dirty) RebuildCache();
  return m_worldScale;
}

void Transform::SetPosition(Vec3 p) {
  m_localPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(p) : p;
  WorldPoseChanged();
}

void Transform::SetRotation(Quat q) {
  m_localRotation = m_parent != nullptr ? m_parent->Rotation().Inverse() * q : q;
  WorldPoseChanged();
}

// Stores both parts before a single WorldPoseChanged, so listeners are not called with the new
// position and the old rotation, and the version rises once.
void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
  if (m_parent != nullptr) {
    m_localPosition = m_parent->InverseTransformPoint(position);
    m_localRotation = m_parent->Rotation().Inverse() * rotation;
  } else {
    m_localPosition = position;
    m_localRotation = rotation;
  }
  WorldPoseChanged();
}

void Transform::SetRight(Vec3 v) { SetRotation(Quat::FromToRotation(Vec3::Right(), v)); }
void Transform::SetUp(Vec3 v) { SetRotation(Quat::FromToRotation(Vec3::Up(), v)); }
void Transform::SetForward(Vec3 v) { SetRotation(Quat::LookRotation(v)); }

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  // Multiplying on the right turns about the node's own axes; on the left, as in the other branch,
  // about the world axes.
  if (relativeTo == Space::Self) SetLocalRotation(m_localRotation * turn);
  else SetRotation(turn * Rotation());
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
  const Quat turn = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self) SetLocalRotation(m_localRotation * turn);
  else SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  // Turns the offset from the point, then adds the point back: for a node at (3, 0, 0) and a point
  // at (1, 0, 0), 180 degrees about Y turns the offset (2, 0, 0) into (-2, 0, 0), giving (-1, 0,
  // 0).
  SetPositionAndRotation(point + turn * (Position() - point), turn * Rotation());
}

void Transform::Translate(Vec3 delta, Space relativeTo) {
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

Mat4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  // Undo each level in turn rather than inverting the matrix: exact, and a zero scale cannot blow up.
  const Vec3 inParent = m_parent != nullptr ? m_parent->InverseTransformPoint(p) : p;
  return SafeDivide(m_localRotation.Inverse() * (inParent - m_localPosition), m_localScale);
}

Vec3 Transform::InverseTransformVector(Vec3 v) const {
  const Vec3 inParent = m_parent != nullptr ? m_parent->InverseTransformVector(v) : v;
  return SafeDivide(m_localRotation.Inverse() * inParent, m_localScale);
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == m_parent) return;
  // IsChildOf counts the node itself, so this also rejects making a node its own parent. A loop in
  // the tree would leave the walks up and down it without an end.
  if (parent != nullptr && parent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + parent->Object().Name() + "' is '" + m_object->Name() +
                   "' itself or below it; parent not changed",
               m_object);
    return;
  }
  // Read while the old parent is still linked, since a dirty cache is rebuilt through m_parent.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();

  DetachFromParent();
  m_parent = parent;
  if (parent != nullptr) {
    parent->m_children.push_back(this);
    Scene* scene = parent->m_object->m_scene;
    if (scene != m_object->m_scene) {
      // The subtree moves to the parent's scene (the persistent one included).
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->m_object->m_scene = scene;
        for (Transform* c : t->m_children) stack.push_back(c);
      }
    }
  } else if (m_object->m_scene != nullptr) {
    m_object->m_scene->m_roots.push_back(m_object);
  }

  if (keepWorldPose) {
    if (parent != nullptr) {
      m_localPosition = parent->InverseTransformPoint(position);
      m_localRotation = parent->Rotation().Inverse() * rotation;
      // A ratio per axis: world scale 6 under a parent scale of 2 stores 3, and a parent axis of 0
      // stores 0.
      m_localScale = SafeDivide(scale, parent->LossyScale());
    } else {
      m_localPosition = position;
      m_localRotation = rotation;
      m_localScale = scale;
    }
  }
  WorldPoseChanged();
  m_object->m_engine->RefreshActiveInHierarchy(*m_object);
}

// Leaves the node in no list, so the caller must add it to a child or root list afterwards. For a
// root, the list is found through the object's scene, which must still be the old one here.
void Transform::DetachFromParent() {
  std::vector<Transform*>* list = nullptr;
  std::vector<SceneObject*>* roots = nullptr;
  if (m_parent != nullptr) list = &m_parent->m_children;
  else if (m_object->m_scene != nullptr) roots = &m_object->m_scene->m_roots;
  if (list != nullptr) list->erase(std::remove(list->begin(), list->end(), this), list->end());
  if (roots != nullptr) roots->erase(std::remove(roots->begin(), roots->end(), m_object), roots->end());
  m_parent = nullptr;
}

std::size_t Transform::SiblingIndex() const {
  if (m_parent != nullptr) {
    const auto& c = m_parent->m_children;
    return static_cast<std::size_t>(std::find(c.begin(), c.end(), this) - c.begin());
  }
  if (m_object->m_scene == nullptr) return 0;
  const auto& r = m_object->m_scene->m_roots;
  return static_cast<std::size_t>(std::find(r.begin(), r.end(), m_object) - r.begin());
}

namespace {
// The index counts places after the item is taken out: moving A to 2 in A, B, C, D gives B, C, A,
// D. An index past the end puts it last, and an item not in the list changes nothing.
template <class T>
void MoveTo(std::vector<T>& v, T item, std::size_t index) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  v.erase(it);
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(index, v.size())), item);
}
}  // namespace

void Transform::SetSiblingIndex(std::size_t index) {
  if (m_parent != nullptr) MoveTo(m_parent->m_children, this, index);
  else if (m_object->m_scene != nullptr) MoveTo(m_object->m_scene->m_roots, m_object, index);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->m_parent != nullptr) t = t->m_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t != nullptr; t = t->m_parent)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  SceneObject* o = m_object->FindChild(path);
  return o != nullptr ? &o->GetTransform() : nullptr;
}

// A listener is stored once however often it is added, so one removal is enough. The list holds
// plain pointers, so a listener must be removed before it is destroyed.
void Transform::AddPoseListener(PoseListener& listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
    m_listeners.push_back(&listener);
}

void Transform::RemovePoseListener(PoseListener& listener) {
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener), m_listeners.end());
}

void Transform::WorldPoseChanged() {
  // Set before the listeners run, so that one reading this node's world pose gets the new values.
  m_dirty = true;
  ++m_version;
  for (std::size_t i = 0; i < m_listeners.size(); ++i) m_listeners[i]->OnPoseChanged(*this);
  for (Transform* c : m_children) c->WorldPoseChanged();
}

}  // namespace engine
