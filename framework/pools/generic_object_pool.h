#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mvp_text.h"
#include "framework/pools/poolable.h"
#include "framework/pools/poolable_util.h"

namespace game {

/// A pool over a factory and a retainer: hands out free objects oldest first, makes new ones when none
/// is free, and takes objects back when they call their own Delete(). Counts its calls.
/// T derives from Poolable.
template <class T>
class GenericObjectPool : public virtual ObjectPool<T>, public ObjectPoolStats<T> {
public:
  GenericObjectPool(ObjectFactory<T>& objectFactory, ObjectRetainer<T>& objectRetainer)
      : m_objectFactory(&objectFactory), m_objectRetainer(&objectRetainer) {}
  ~GenericObjectPool() override = default;
  GenericObjectPool(const GenericObjectPool&) = delete;
  GenericObjectPool& operator=(const GenericObjectPool&) = delete;

  bool disablePooling = false;
  bool logPoolStats = false;

  T* GetInstance() override {
    T* instance = disablePooling ? nullptr : GetPooledInstance();
    if (instance == nullptr) {
      instance = NewInstance();
    }
    InitInstance(instance);
    ++m_statGetCount;
    if (logPoolStats) LogStats();
    return instance;
  }

  std::int32_t numNewCalls() const override { return m_statNewCount; }
  std::int32_t numGetCalls() const override { return m_statGetCount; }
  std::int32_t numReuseGetCalls() const override { return m_statGetCount - m_statNewCount; }
  std::int32_t numDeleteCalls() const { return m_statDeleteCount; }

  void DeleteCalled(T*) override {
    ++m_statDeleteCount;
    if (logPoolStats) LogStats();
  }

  /// Destroys every object the pool made, handed out or free, last first.
  void DestroyPool() override {
    while (!m_objectPool.empty()) {
      std::shared_ptr<PooledObject> entry = std::move(m_objectPool.back());
      m_objectPool.pop_back();
      if (T* object = entry->TakeLiveObject()) PoolableUtil::Destroy(object);
    }
  }

  /// Destroys the scene objects of every pooled component directly, without calling Delete.
  void DeletePooledObjects() {
    while (!m_objectPool.empty()) {
      std::shared_ptr<PooledObject> entry = std::move(m_objectPool.back());
      m_objectPool.pop_back();
      if (T* object = entry->TakeLiveObject()) {
        object->SetDeletionDelegate(nullptr);
        if (auto* component = dynamic_cast<engine::Component*>(object)) engine::Destroy(&component->Object());
      }
    }
  }

  /// "[time] <type>: checkout-calls=g, delete-calls=d, instantiate-calls=n".
  void LogStats() const {
    engine::Log::Info("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) +
                      ": checkout-calls=" + std::to_string(m_statGetCount) +
                      ", delete-calls=" + std::to_string(m_statDeleteCount) +
                      ", instantiate-calls=" + std::to_string(m_statNewCount));
  }

protected:
  virtual void InitInstance(T*) {}
  virtual void ConfigureNewInstance(T*) {}

  T* NewInstance() {
    T* instance = m_objectFactory->GetInstance();
    if (instance != nullptr) ConfigureNewInstance(instance);
    ++m_statNewCount;
    return instance;
  }

private:
  /// One object the pool made. A component's liveness is watched, so a destroyed object is skipped.
  struct PooledObject {
    bool free = false;
    T* object = nullptr;
    engine::Ref<engine::Component> component;
    bool isComponent = false;
    GenericObjectPool* poolStats = nullptr;
    ObjectRetainer<T>* retainer = nullptr;

    bool IsAlive() const { return object != nullptr && (!isComponent || component.IsAlive()); }
    T* TakeLiveObject() {
      T* o = IsAlive() ? object : nullptr;
      object = nullptr;
      return o;
    }
    void ReturnToPool() {
      if (!IsAlive()) return;
      object->Passivate();
      retainer->Retain(object);
      poolStats->DeleteCalled(object);
      free = true;
    }
    bool TakeActivated() {
      if (!free || !IsAlive()) return false;
      free = false;
      retainer->Release(object);
      object->Activate();
      return true;
    }
  };

  T* GetPooledInstance() {
    for (const std::shared_ptr<PooledObject>& entry : m_objectPool) {
      if (entry->TakeActivated()) return entry->object;
    }
    T* instance = NewInstance();
    if (instance == nullptr) return nullptr;
    auto entry = std::make_shared<PooledObject>();
    entry->object = instance;
    if (auto* component = dynamic_cast<engine::Component*>(instance)) {
      entry->isComponent = true;
      entry->component = component;
    }
    entry->poolStats = this;
    entry->retainer = m_objectRetainer;
    std::weak_ptr<PooledObject> weak = entry;
    instance->SetDeletionDelegate([weak, component = entry->component] {
      if (std::shared_ptr<PooledObject> e = weak.lock()) {
        e->ReturnToPool();
      } else if (engine::Component* live = component.Get()) {
        // The pool is gone: nothing would hand this object out again, so it is destroyed.
        engine::Destroy(&live->Object());
      }
    });
    m_objectPool.push_back(std::move(entry));
    return instance;
  }

  ObjectFactory<T>* m_objectFactory;
  ObjectRetainer<T>* m_objectRetainer;
  std::vector<std::shared_ptr<PooledObject>> m_objectPool;
  std::int32_t m_statGetCount = 0;
  std::int32_t m_statDeleteCount = 0;
  std::int32_t m_statNewCount = 0;
};

}  // namespace game
