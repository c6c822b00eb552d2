/*
 * Switches the object on and off for the pool and asks the pool whether this instance is currently
 * stored.
 */
#include "core/base/pool/template_poolable.h"

#include "core/base/pool/template_pool.h"
#include "engine/core/scene/scene_object.h"

namespace game {

void TemplatePoolable::Deactivate() { Object().SetActive(false); }

void TemplatePoolable::Activate() { Object().SetActive(true); }

bool TemplatePoolable::inPool() const { return TemplatePool::IsInPool(this); }

}  // namespace game
