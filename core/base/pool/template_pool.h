#pragma once

#include <unordered_map>
#include <vector>

#include "core/base/pool/template_poolable.h"
#include "engine/core/math/quat.h"
#include "engine/core/math/vec3.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

/// The one pool of template instances: per template a last-in-first-out stack of inactive instances that
/// are handed out again instead of being created and destroyed. Lives on a "TemplatePool" object of the
/// active scene, made on first use, so a scene load destroys it with every pooled instance. Everything
/// is held by Ref: an instance destroyed while pooled (by a parent, a scene script) is never handed out.
class TemplatePool final : public engine::Component {
public:
  /// The current pool, made in the active scene when there is none.
  static TemplatePool& Init();
  /// The current pool, or null.
  static TemplatePool* instance() { return s_instance.Get(); }

  /// An instance of `templ` (or of its template, when an instance is passed), popped or instantiated,
  /// then activated. A popped instance is detached to the scene root.
  static TemplatePoolable* Get(TemplatePoolable* templ);
  static TemplatePoolable* Get(TemplatePoolable* templ, engine::Vec3 position);
  /// As Get, placed at the position and rotation; a popped instance is moved only when it differs.
  static TemplatePoolable* Get(TemplatePoolable* templ, engine::Vec3 position, engine::Quat rotation);
  /// Gives an instance back: pushed once, parented under the pool object and deactivated (again, when
  /// already pooled). An object the pool did not make is logged and destroyed.
  static void Return(TemplatePoolable* instance);
  /// Returns the instance after `seconds` of game time, unless it was taken out again meanwhile.
  static void ReturnInSeconds(TemplatePoolable* instance, float seconds);
  /// Tops the template's stack up to `quantity`; each new instance is briefly active, so its creation
  /// hooks run once before it is pooled.
  static void PreLoadInstances(TemplatePoolable* templ, int quantity);
  static bool IsInPool(const TemplatePoolable* instance);

  /// Pooled instances of a template (tests and diagnostics); dead ones are not counted.
  int CountFor(const TemplatePoolable* templ) const;

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  using Stack = std::vector<engine::Ref<TemplatePoolable>>;
  struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
  };

  /// Get's one body: popped (detached to the scene root) or instantiated, at `at` when given (a popped
  /// instance moved only where it differs), else where the template stands; then activated.
  static TemplatePoolable* Take(TemplatePoolable* templ, const Pose* at);

  static TemplatePoolable* KeyOf(TemplatePoolable* templ);
  static TemplatePoolable* Instantiate(TemplatePoolable& key, engine::Vec3 position, engine::Quat rotation);
  /// Pops the newest live instance of the key's stack, dropping dead ones; null when none is left.
  TemplatePoolable* Pop(TemplatePoolable& key);
  Stack& StackFor(TemplatePoolable& key);
  engine::Routine ReturnLater(engine::Ref<TemplatePoolable> instance, std::uint64_t generation, float seconds);

  static inline engine::Ref<TemplatePool> s_instance;
  std::unordered_map<engine::Ref<TemplatePoolable>, Stack> m_templatePools;
};

}  // namespace game
