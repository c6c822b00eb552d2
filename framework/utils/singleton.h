#pragma once

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/util/type_name.h"

namespace game {

/// A component base that keeps one instance per class T (T derives from Singleton<T>), per Engine. A second
/// instance logs an error, stays alive and is not the instance; destroying the instance clears it.
template <class T>
class Singleton : public engine::Component {
public:
  /// The instance, or null when none lives.
  static T* Instance() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine != nullptr ? engine->Service<Slot>().instance.Get() : nullptr;
  }
  static void SetInstance(T* instance) { engine::Engine::Current().Service<Slot>().instance = engine::Ref<T>(instance); }

  /// Subclasses that extend these call them first.
  void Awake() override {
    if (Instance() != nullptr) {
      engine::Log::Error("Two instances of the same singleton for type " + engine::FullTypeName<T>(), &Object());
      return;
    }
    SetInstance(static_cast<T*>(this));
  }
  void OnDestroy() override {
    if (Instance() == static_cast<T*>(this)) SetInstance(nullptr);
  }

private:
  struct Slot {
    engine::Ref<T> instance;
  };
};

}  // namespace game
