/*
 * Hands out template instances and takes them back for reuse, keeping one stack per original
 * template. Get goes through Take, which pops a live instance or copies the template, then marks a
 * new use and activates it. Return pushes the instance onto the stack of the template recorded in
 * it, so that record must be set before an instance can be pooled. Timed returns compare a
 * generation number to notice that the instance has changed hands. The static functions find the
 * pool through s_instance, and those that need one create it through Init.
 */
#include "core/base/pool/template_pool.h"

#include <algorithm>
#include <string>

#include "core/base/game_time.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"

namespace game {

TemplatePool& TemplatePool::Init() {
  if (TemplatePool* pool = s_instance.Get()) return *pool;
  engine::SceneObject& o = engine::SceneObject::Create("TemplatePool");
  TemplatePool& pool = o.AddComponent<TemplatePool>();
  s_instance = engine::Ref<TemplatePool>(&pool);
  return pool;
}

void TemplatePool::OnEnable() {
  TemplatePool* current = s_instance.Get();
  if (current != nullptr && current != this) {
    engine::Destroy(this);  // one pool at a time
    return;
  }
  s_instance = engine::Ref<TemplatePool>(this);
}

void TemplatePool::OnDisable() {
  // A surplus pool that destroys itself in OnEnable must not clear the reference to the current
  // one.
  if (s_instance.Get() == this) s_instance.Reset();
}

// Resolves an instance to the template it was made from, so passing either one reaches the same
// stack. A template has no recorded type and is its own key.
TemplatePoolable* TemplatePool::KeyOf(TemplatePoolable* templ) {
  if (templ == nullptr) return nullptr;
  TemplatePoolable* type = templ->templateType();
  return type != nullptr ? type : templ;
}

TemplatePool::Stack& TemplatePool::StackFor(TemplatePoolable& key) {
  return m_templatePools[engine::Ref<TemplatePoolable>(&key)];
}

TemplatePoolable* TemplatePool::Pop(TemplatePoolable& key) {
  auto it = m_templatePools.find(engine::Ref<TemplatePoolable>(&key));
  if (it == m_templatePools.end()) return nullptr;
  Stack& stack = it->second;
  while (!stack.empty()) {
    TemplatePoolable* top = stack.back().Get();
    stack.pop_back();
    // An object whose destruction is requested may still be reachable through its Ref, so both the
    // component and its object are checked.
    if (top != nullptr && !top->IsDestroyRequested() && !top->Object().IsDestroyRequested()) return top;  // dead ones are dropped
  }
  return nullptr;
}

TemplatePoolable* TemplatePool::Instantiate(TemplatePoolable& key, engine::Vec3 position, engine::Quat rotation) {
  engine::SceneObject* copy = engine::Instantiate(&key.Object(), position, rotation);
  if (copy == nullptr) return nullptr;
  TemplatePoolable* instance = copy->GetComponent<TemplatePoolable>();
  if (instance == nullptr) {
    engine::Log::Error("TemplatePool: the copy of '" + key.Object().Name() + "' has no TemplatePoolable.", copy);
    return nullptr;
  }
  // This record lets Return find the right stack; without it the instance would be treated as
  // foreign and destroyed.
  instance->SetTemplateType(&key);
  return instance;
}

TemplatePoolable* TemplatePool::Take(TemplatePoolable* templ, const Pose* at) {
  TemplatePoolable* key = KeyOf(templ);
  if (key == nullptr) return nullptr;
  TemplatePool& pool = Init();
  TemplatePoolable* instance = pool.Pop(*key);
  if (instance != nullptr) {
    engine::Transform& t = instance->GetTransform();
    // Pooled instances hang under the pool object; detaching comes first so that the pose below is
    // applied at the scene root.
    t.SetParent(nullptr);
    if (at != nullptr) {
      if ((t.Position() - at->position).SqrLength() >= 1e-10f) t.SetPosition(at->position);
      // The dot product of two unit quaternions is the cosine of half the angle between them, so
      // turns below about 0.16 degrees are not written.
      if (engine::Dot(t.Rotation(), at->rotation) <= 0.999999f) t.SetRotation(at->rotation);
    }
  } else {
    const engine::Transform& t = key->GetTransform();
    instance = at != nullptr ? Instantiate(*key, at->position, at->rotation) : Instantiate(*key, t.Position(), t.Rotation());
    if (instance == nullptr) return nullptr;
  }
  // Raised before Activate, so a timed return started from within an Activate override already
  // records the new use.
  instance->NextPoolGeneration();
  instance->Activate();
  return instance;
}

TemplatePoolable* TemplatePool::Get(TemplatePoolable* templ) { return Take(templ, nullptr); }

TemplatePoolable* TemplatePool::Get(TemplatePoolable* templ, engine::Vec3 position) {
  return Get(templ, position, engine::Quat::Identity());
}

TemplatePoolable* TemplatePool::Get(TemplatePoolable* templ, engine::Vec3 position, engine::Quat rotation) {
  const Pose at{position, rotation};
  return Take(templ, &at);
}

void TemplatePool::Return(TemplatePoolable* instance) {
  if (instance == nullptr || instance->IsDestroyRequested() || instance->Object().IsDestroyRequested()) return;
  TemplatePoolable* type = instance->templateType();
  // No recorded template means there is no stack to push to, for example for an object placed by
  // hand.
  if (type == nullptr) {
    engine::Log::Warning(std::to_string(engine::Time::frameCount()) +
                             " Should only return instances that were gotten through TemplatePool.Get().",
                         &instance->Object());
    engine::Destroy(instance->Object());
    return;
  }
  TemplatePool& pool = Init();
  Stack& stack = pool.StackFor(*type);
  const engine::Ref<TemplatePoolable> ref(instance);
  // A second entry for one instance would let two later calls of Get hand the same object to two
  // users. The search is linear in the stack's size.
  if (std::find(stack.begin(), stack.end(), ref) == stack.end()) {
    stack.push_back(ref);
    instance->GetTransform().SetParent(&pool.GetTransform());
  }
  // Runs after the push, so inPool() is already true inside a Deactivate override.
  instance->Deactivate();
}

engine::Routine TemplatePool::ReturnLater(engine::Ref<TemplatePoolable> instance, std::uint64_t generation,
                                          float seconds) {
  co_await GameTime::WaitForGameSeconds(seconds);
  // If an instance is returned early at generation 3 and taken again, it is at 4 and this return
  // is dropped. If it was only returned early, the number still matches and Return merely
  // deactivates it again.
  TemplatePoolable* live = instance.Get();
  // Taken out again meanwhile: it belongs to its new user now.
  if (live == nullptr || live->poolGeneration() != generation) co_return;
  Return(live);
}

void TemplatePool::ReturnInSeconds(TemplatePoolable* instance, float seconds) {
  if (instance == nullptr) return;
  TemplatePool& pool = Init();
  // The routine runs on the pool rather than on the instance, which may be deactivated while the
  // wait is still going.
  pool.StartRoutine(pool.ReturnLater(engine::Ref<TemplatePoolable>(instance), instance->poolGeneration(), seconds));
}

void TemplatePool::PreLoadInstances(TemplatePoolable* templ, int quantity) {
  if (quantity <= 0 || templ == nullptr) return;
  TemplatePoolable* key = KeyOf(templ);
  TemplatePool& pool = Init();
  Stack& stack = pool.StackFor(*key);
  // Destroyed entries would otherwise count towards the quantity and leave too few usable
  // instances.
  std::erase_if(stack, [](const engine::Ref<TemplatePoolable>& r) { return r.Get() == nullptr; });
  // Fixed before the loop because each Return below grows the same stack. With 4 pooled and 10
  // wanted, 6 are made; with more pooled than wanted, n is negative and nothing is removed.
  const int n = quantity - int(stack.size());
  const engine::Transform& t = key->GetTransform();
  for (int i = 0; i < n; ++i) {
    TemplatePoolable* instance = Instantiate(*key, t.Position(), t.Rotation());
    if (instance == nullptr) return;
    // The object is switched on directly, so an Activate override does not run and the generation
    // stays unchanged.
    instance->Object().SetActive(true);  // its creation hooks run once before it is pooled
    Return(instance);
  }
}

bool TemplatePool::IsInPool(const TemplatePoolable* instance) {
  if (instance == nullptr) return false;
  TemplatePoolable* type = instance->templateType();
  // Reads the reference instead of calling Init, so that a mere query does not create a pool.
  TemplatePool* pool = s_instance.Get();
  if (type == nullptr || pool == nullptr) return false;
  const auto it = pool->m_templatePools.find(engine::Ref<TemplatePoolable>(type));
  if (it == pool->m_templatePools.end()) return false;
  const engine::Ref<TemplatePoolable> ref(const_cast<TemplatePoolable*>(instance));
  return std::find(it->second.begin(), it->second.end(), ref) != it->second.end();
}

int TemplatePool::CountFor(const TemplatePoolable* templ) const {
  // Looked up as given, without KeyOf: pass the template itself, not one of its instances.
  const auto it = m_templatePools.find(engine::Ref<TemplatePoolable>(const_cast<TemplatePoolable*>(templ)));
  if (it == m_templatePools.end()) return 0;
  return int(std::count_if(it->second.begin(), it->second.end(),
                           [](const engine::Ref<TemplatePoolable>& r) { return r.Get() != nullptr; }));
}

}  // namespace game
