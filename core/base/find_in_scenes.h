#pragma once

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_manager.h"

namespace game {

/// The one component of kind T in the open scenes, for the contracts that stand for a single object of
/// a level (the hero, the universe): the one `remembered` while it lives, else the first found among the
/// active objects, which is then remembered. Null without a running engine or when there is none, and
/// then the next call searches again.
template <class T>
T* FindInScenes(engine::Ref<T>& remembered) {
  if (T* known = remembered.Get()) return known;
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  T* found = engine->Scenes().FindComponent<T>();
  remembered = engine::Ref<T>(found);
  return found;
}

/// The running engine's remembered T, one per engine, so a second engine (a test's) never sees the first
/// one's object.
template <class T>
struct RememberedInScenes {
  engine::Ref<T> one;
};

/// FindInScenes with the running engine's own memory for T.
template <class T>
T* FindInScenes() {
  engine::Engine* engine = engine::Engine::CurrentOrNull();
  if (engine == nullptr) return nullptr;
  return FindInScenes(engine->Service<RememberedInScenes<T>>().one);
}

}  // namespace game
