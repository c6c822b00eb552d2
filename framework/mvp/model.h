#pragma once

#include <memory>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace game {

/// Marks a class as a presenter's model. Plain models are shared (std::make_shared); models that live on
/// scene objects are components (DefaultModel) and are held through engine::Ref.
class Model : public std::enable_shared_from_this<Model> {
public:
  virtual ~Model() = default;
};

/// The model of presenters that need none; one shared instance.
class NoModel final : public Model {
public:
  static const std::shared_ptr<NoModel>& INSTANCE();
};

/// Base of models that live on scene objects.
class DefaultModel : public engine::Component, public Model {};

/// How a presenter holds a model of class M: a Ref for a component, a shared pointer otherwise.
template <class M>
using ModelHandle = std::conditional_t<std::is_base_of_v<engine::Component, M>, engine::Ref<M>, std::shared_ptr<M>>;

/// `model` as an M handle, or none when it is of another class.
template <class M>
ModelHandle<M> ModelAs(Model* model) {
  if (model == nullptr) return {};
  if constexpr (std::is_base_of_v<engine::Component, M>) {
    return engine::Ref<M>(dynamic_cast<M*>(model));
  } else {
    return std::dynamic_pointer_cast<M>(model->weak_from_this().lock());
  }
}

template <class M>
M* ModelPointer(const ModelHandle<M>& handle) {
  if constexpr (std::is_base_of_v<engine::Component, M>) return handle.Get();
  else return handle.get();
}

}  // namespace game
