#pragma once

#include <cstdint>

namespace game {

class Model;

/// A handle through which an owner unbinds a presenter without touching a destroyed one.
class Binding {
public:
  virtual ~Binding() = default;
  virtual void Unbind() = 0;
  virtual bool isBound() const = 0;
};

/// Binds to a model and drives a view. See MBPresenter for the protocol.
class Presenter {
public:
  virtual ~Presenter() = default;
  virtual void Reset() = 0;
  virtual void Bind() = 0;
  virtual void Go() = 0;
  virtual void ResetBindGo() = 0;
  virtual void Unbind() = 0;
  virtual Binding& binding() = 0;
  virtual bool isBound() const = 0;
};

/// Whose layer a component presenter forces on the other when it finds its view.
enum class LayerSource : std::int32_t { NONE = 0, SELF = 1, PARENT = 2 };

}  // namespace game
