#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/data/instantiate.h"
#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/pools/poolable.h"

namespace game {

/// Parameterless constructors of plain poolable classes, by run-time class, for prototype factories.
/// Kept per Engine. (The engine's type registry knows only components and data assets.)
class PoolableClassRegistry {
public:
  template <class C>
  void Add() {
    m_makers[std::type_index(typeid(C))] = [] { return std::unique_ptr<Poolable>(std::make_unique<C>()); };
  }
  const std::function<std::unique_ptr<Poolable>()>* Find(const std::type_info& type) const {
    const auto it = m_makers.find(std::type_index(type));
    return it == m_makers.end() ? nullptr : &it->second;
  }
  static PoolableClassRegistry& Current() { return engine::Engine::Current().Service<PoolableClassRegistry>(); }

private:
  std::unordered_map<std::type_index, std::function<std::unique_ptr<Poolable>()>> m_makers;
};

/// Makes copies of a prototype: a component's object is copied and the copy's T taken; a plain object
/// is made fresh by its run-time class's parameterless constructor (registered in PoolableClassRegistry).
/// The factory owns the plain objects it made, so they live as long as the factory.
template <class T>
class GenericPrototypeObjectFactory : public ObjectFactory<T> {
public:
  explicit GenericPrototypeObjectFactory(T* prototype) : m_prototype(prototype) {}

  T* GetInstance() override {
    T* instance = NewInstance();
    InitInstance(instance);
    return instance;
  }

protected:
  virtual void InitInstance(T*) {}

private:
  T* NewInstance() {
    if (m_prototype == nullptr) {
      return nullptr;
    }
    if (auto* component = dynamic_cast<engine::Component*>(m_prototype)) {
      engine::SceneObject* copy = engine::Instantiate(&component->Object());
      return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    if (!m_lookedUp) {
      m_lookedUp = true;
      m_constructor = PoolableClassRegistry::Current().Find(typeid(*m_prototype));
      if (m_constructor == nullptr) {
        engine::Log::Error(engine::FullTypeNameOf(*this) + ": no parameterless constructor registered for " +
                           engine::FullTypeNameOf(*m_prototype) + "; no object made");
      }
    }
    if (m_constructor == nullptr) {
      return nullptr;
    }
    std::unique_ptr<Poolable> made = (*m_constructor)();
    T* instance = dynamic_cast<T*>(made.get());
    if (instance != nullptr) {
      m_made.push_back(std::move(made));
    }
    return instance;
  }

  T* m_prototype;
  bool m_lookedUp = false;
  const std::function<std::unique_ptr<Poolable>()>* m_constructor = nullptr;
  std::vector<std::unique_ptr<Poolable>> m_made;
};

}  // namespace game
