#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/core/util/type_name.h"
#include "framework/pools/generic_object_pool.h"
#include "framework/pools/generic_prototype_object_factory.h"
#include "framework/pools/object_retainers.h"

namespace game {

/// A pool component over a template set in the level file: copies of the template are parked under
/// this object while free. T is a Poolable component.
template <class T>
class OvObjectPool : public engine::Component, public virtual ObjectPool<T> {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_disablePooling", m_disablePooling);
    f.Add("m_logPoolStats", m_logPoolStats);
    f.Add("m_template", m_template);
  }

  T* templateObject() const { return m_template.Get(); }
  void SetTemplate(T* t) { m_template = t; }

  T* GetInstance() override {
    T* instance = GetObjectPool().GetInstance();
    InitInstance(instance);
    return instance;
  }
  /// Destroys what the pool made and forgets it; the next use makes a new pool.
  void DestroyPool() override {
    if (m_pool) m_pool->pool.DestroyPool();
    m_pool.reset();
  }
  std::int32_t numNewCalls() const override { return m_pool ? m_pool->pool.numNewCalls() : 0; }
  std::int32_t numGetCalls() const override { return m_pool ? m_pool->pool.numGetCalls() : 0; }
  std::int32_t numReuseGetCalls() const override { return m_pool ? m_pool->pool.numReuseGetCalls() : 0; }
  bool disablePooling() const { return m_pool ? m_pool->pool.disablePooling : m_disablePooling; }
  void SetDisablePooling(bool disable) {
    m_disablePooling = disable;
    if (m_pool) m_pool->pool.disablePooling = disable;
  }

protected:
  virtual void InitInstance(T*) {}

  GenericObjectPool<T>& GetObjectPool() {
    if (!m_pool) {
      m_pool = std::make_unique<Parts>(m_template.Get(), GetTransform());
      m_pool->pool.disablePooling = m_disablePooling;
      m_pool->pool.logPoolStats = m_logPoolStats;
    }
    return m_pool->pool;
  }

  bool m_disablePooling = false;
  bool m_logPoolStats = false;
  engine::Ref<T> m_template;

private:
  struct Parts {
    Parts(T* prototype, engine::Transform& parent) : factory(prototype), retainer(parent), pool(factory, retainer) {}
    GenericPrototypeObjectFactory<T> factory;
    EngineComponentRetainer<T> retainer;
    GenericObjectPool<T> pool;
  };
  std::unique_ptr<Parts> m_pool;
};

/// A pool component known to multi-type pools by the integer value of its `m_type`.
template <class T, class TypeT>
class OvTypedObjectPool : public OvObjectPool<T>, public TypedObjectPool<T> {
public:
  void Fields(engine::FieldSink& f) {
    OvObjectPool<T>::Fields(f);
    f.Add("m_type", m_type);
  }
  std::int32_t objectTypeId() const override { return static_cast<std::int32_t>(m_type); }
  /// The type's class and value, e.g. "game::LootKind(3)".
  std::string name() const override {
    return engine::FullTypeName<TypeT>() + "(" + std::to_string(objectTypeId()) + ")";
  }
  TypeT m_type{};
};

}  // namespace game
