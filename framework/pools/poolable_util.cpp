/*
 * Lets the deletion delegate decide whether a pooled object returns to its pool or is destroyed.
 */
#include "framework/pools/poolable_util.h"

#include "engine/core/scene/component.h"
#include "engine/core/scene/scene_object.h"
#include "framework/pools/poolable.h"

namespace game {

void PoolableUtil::Delete(Poolable* a) {
  if (a == nullptr) {
    return;
  }
  if (a->deletionDelegate()) {
    const std::function<void()> giveBack = a->deletionDelegate();  // the call may replace it
    giveBack();
    return;
  }
  // Poolable is not an engine component, so this cross-cast is what reaches the scene object to
  // destroy.
  if (auto* component = dynamic_cast<engine::Component*>(a)) {
    engine::Destroy(&component->Object());
  }
}

void PoolableUtil::Destroy(Poolable* a) {
  if (a == nullptr) {
    return;
  }
  a->SetDeletionDelegate(nullptr);
  a->Delete();
}

}  // namespace game
