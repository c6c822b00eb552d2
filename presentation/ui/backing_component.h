#pragma once

#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"

namespace game {

// Most UI back-ends wrap one toolkit component (a button, a toggle, a slider, a collider, a sprite) and
// answer transform(), isHidden() and Hide() from that component's object. These three say it once. The
// component may die before its back-end: the owner's transform stands in, the back-end reads as hidden,
// and hiding does nothing.

/// The wrapped component's transform; the owner's once the component is gone.
template <class C>
engine::Transform& BackingTransform(const engine::Ref<C>& backing, engine::Transform& owner) {
  C* c = backing.Get();
  return c != nullptr ? c->GetTransform() : owner;
}

/// True while the wrapped component's object is switched off, or the component is gone.
template <class C>
bool IsBackingHidden(const engine::Ref<C>& backing) {
  C* c = backing.Get();
  return c == nullptr || !c->Object().ActiveSelf();
}

/// Switches the wrapped component's object off (`hide`) or on; nothing once the component is gone.
template <class C>
void HideBacking(const engine::Ref<C>& backing, bool hide) {
  if (C* c = backing.Get()) c->Object().SetActive(!hide);
}

}  // namespace game
