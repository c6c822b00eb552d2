/*
 * Funnels the Instantiate overloads into CopyTree, which checks engine, source and parent, copies
 * the tree asleep, then names, places and finally wakes it. A failed check logs an error and
 * returns null before anything is created. Template overloads pass on the template's persistence;
 * copies of live objects do not inherit it.
 */
#include "engine/core/data/instantiate.h"

#include "engine/core/data/object_copier.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"

namespace engine {

namespace {

struct Placement {
  bool hasPose = false;
  Vec3 position{};
  Quat rotation{};
};

/// One copier per Engine, so its maps keep their capacity between calls.
struct CopierSlot {
  std::unique_ptr<ObjectCopier> copier;
};

SceneObject* CopyTree(const SceneObject* source, const char* what, const Placement& at, SceneObject* parent,
                      bool persistent) {
  Engine* engine = Engine::CurrentOrNull();
  if (engine == nullptr) {
    Log::Error("Instantiate: no engine is running; nothing created");
    return nullptr;
  }
  if (source == nullptr || source->IsDestroyed()) {
    Log::Error(std::string("Instantiate: the ") + what + " is " + (source == nullptr ? "null" : "destroyed") +
               "; nothing created");
    return nullptr;
  }
  if (parent != nullptr && (parent->IsDestroyed() || parent->IsDestroyRequested())) {
    Log::Error("Instantiate: the parent '" + parent->Name() + "' is destroyed; nothing created", source);
    return nullptr;
  }
  CopierSlot& slot = engine->Service<CopierSlot>();
  // Copy has finished before WakeTree runs, so an Awake that calls Instantiate can reuse this same
  // copier.
  if (slot.copier == nullptr) slot.copier = std::make_unique<ObjectCopier>(*engine);
  SceneObject& copy = slot.copier->Copy(*source, parent, nullptr);
  copy.SetName(source->Name() + "(Clone)");
  Transform& t = copy.GetTransform();
  // Copy carries over local poses only. A source at local (1,0,0) under an unrotated, unscaled
  // parent at (5,0,0) would become a root at (1,0,0), so its world pose (6,0,0) is written here.
  // Under a new parent with no given pose, the local pose stands.
  if (at.hasPose) t.SetPositionAndRotation(at.position, at.rotation);
  else if (parent == nullptr) t.SetPositionAndRotation(source->GetTransform().Position(), source->GetTransform().Rotation());
  if (persistent && parent == nullptr) copy.MarkPersistent();
  // Waking comes last, so Awake and OnEnable see the final name, pose and persistence.
  engine->WakeTree(copy);
  return &copy;
}

}  // namespace

SceneObject* Instantiate(const TemplateAsset* source, SceneObject* parent) {
  return CopyTree(source != nullptr ? source->Root() : nullptr, "template", {}, parent,
                  source != nullptr && source->IsPersistent());
}

SceneObject* Instantiate(const TemplateAsset* source, Vec3 position, Quat rotation, SceneObject* parent) {
  return CopyTree(source != nullptr ? source->Root() : nullptr, "template", {true, position, rotation}, parent,
                  source != nullptr && source->IsPersistent());
}

SceneObject* Instantiate(const SceneObject* source, SceneObject* parent) {
  return CopyTree(source, "source object", {}, parent, false);
}

SceneObject* Instantiate(const SceneObject* source, Vec3 position, Quat rotation, SceneObject* parent) {
  return CopyTree(source, "source object", {true, position, rotation}, parent, false);
}

namespace detail {
void LogCloneWithout(const SceneObject& copy, std::string_view typeName) {
  Log::Error("Instantiate: '" + copy.Name() + "' has no " + std::string(typeName), &copy);
}
}  // namespace detail

}  // namespace engine
