#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// An object a pool hands out and takes back. Its own Delete() gives it back through the deletion
/// delegate the pool installed, or destroys it when no pool owns it.
class Poolable {
public:
  virtual ~Poolable() = default;
  const std::function<void()>& deletionDelegate() const { return m_deletionDelegate; }
  void SetDeletionDelegate(std::function<void()> d) { m_deletionDelegate = std::move(d); }
  virtual void Activate() = 0;
  virtual void Passivate() = 0;
  virtual void Delete() = 0;

private:
  std::function<void()> m_deletionDelegate;
};

/// Makes objects (T*; none is nullptr).
template <class T>
class ObjectFactory {
public:
  virtual ~ObjectFactory() = default;
  virtual T* GetInstance() = 0;
};

template <class T>
class ObjectPool : public virtual ObjectFactory<T> {
public:
  virtual std::int32_t numNewCalls() const = 0;
  virtual std::int32_t numGetCalls() const = 0;
  virtual std::int32_t numReuseGetCalls() const = 0;
  virtual void DestroyPool() = 0;
};

/// Parks returned objects and un-parks handed-out ones.
template <class T>
class ObjectRetainer {
public:
  virtual ~ObjectRetainer() = default;
  virtual void Retain(T* o) = 0;
  virtual void Release(T* o) = 0;
};

template <class T>
class ObjectPoolStats {
public:
  virtual ~ObjectPoolStats() = default;
  virtual void DeleteCalled(T* obj) = 0;
};

/// A pool of one kind of object, known to a multi-type pool by its id.
template <class T>
class TypedObjectPool : public virtual ObjectPool<T> {
public:
  virtual std::string name() const = 0;
  virtual std::int32_t objectTypeId() const = 0;
};

template <class T>
class MultitypeObjectPool {
public:
  virtual ~MultitypeObjectPool() = default;
  virtual T* GetInstance(std::int32_t objectTypeId) = 0;
};

}  // namespace game
