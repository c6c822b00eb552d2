#pragma once

#include "engine/core/scene/component.h"
#include "framework/mvp/mb_view.h"
#include "framework/pools/poolable.h"

namespace game {

/// A pooled component: handed out it is active, parked it is inactive.
class OvPoolableBase : public engine::Component, public Poolable {
public:
  void Activate() override;
  void Passivate() override;
  void Delete() override;
};

/// A pooled plain object: nothing to switch on or off.
class PoolableBase : public Poolable {
public:
  void Activate() override {}
  void Passivate() override {}
  void Delete() override;
};

/// A pooled view: activates and deactivates its own object.
class PoolableView : public MBView, public Poolable {
public:
  void Activate() override;
  void Passivate() override;
  void Delete() override;
};

}  // namespace game
