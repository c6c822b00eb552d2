#pragma once

#include "engine/core/data/instantiate.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/loaders/loader.h"

namespace game {

/// Loads by copying a template object, at once: the outcome's event and the callback both come
/// before LoadObject returns, so a caller can place the copy in the same frame.
template <class T>
class TemplateLoader final : public Loader<engine::Ref<T>> {
public:
  using Base = Loader<engine::Ref<T>>;
  explicit TemplateLoader(engine::Ref<T> templateObject) : m_template(templateObject) {}
  using Base::LoadObject;

  const engine::Ref<T>& templateObject() const { return m_template; }

  void LoadObject(typename Base::Callback callback) override {
    T* source = m_template.Get();
    engine::SceneObject* copy = source != nullptr ? engine::Instantiate(&source->Object()) : nullptr;
    this->m_loadedObject = copy != nullptr ? engine::Ref<T>(copy->GetComponent<T>()) : engine::Ref<T>();
    const bool alive = this->m_loadedObject.IsAlive();
    // A reused loader that succeeds again is no longer in error.
    this->m_isError = !alive;
    this->RaiseOutcome(alive);
    if (callback) {
      this->Answer(callback, alive);
    }
  }

  /// Destroys the copy when it is alive; the (now dead) reference stays readable.
  void ReleaseLoadedObject() override {
    if (T* loaded = this->m_loadedObject.Get()) {
      engine::Destroy(&loaded->Object());
    }
  }
  void DestroyLoadedObject() override { ReleaseLoadedObject(); }

private:
  engine::Ref<T> m_template;
};

}  // namespace game
