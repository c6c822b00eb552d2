/*
 * Switches a pooled component on and off through its scene object, so the whole object follows,
 * and leaves the choice between pool and destruction in Delete to PoolableUtil.
 */
#include "framework/pools/poolable_base.h"

#include "engine/core/scene/scene_object.h"
#include "framework/pools/poolable_util.h"

namespace game {

void OvPoolableBase::Activate() { Object().SetActive(true); }
void OvPoolableBase::Passivate() { Object().SetActive(false); }
void OvPoolableBase::Delete() { PoolableUtil::Delete(this); }

void PoolableBase::Delete() { PoolableUtil::Delete(this); }

void PoolableView::Activate() { Object().SetActive(true); }
void PoolableView::Passivate() { Object().SetActive(false); }
void PoolableView::Delete() { PoolableUtil::Delete(this); }

}  // namespace game
