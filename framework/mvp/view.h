#pragma once

namespace game {

class Presenter;

/// Something that shows a presenter's state and knows its presenter.
class View {
public:
  virtual ~View() = default;
  virtual Presenter* GetPresenter() = 0;
  template <class T>
  T* GetPresenterAs() {
    return dynamic_cast<T*>(GetPresenter());
  }
  virtual void Reset() = 0;
  virtual void Release() = 0;
};

/// Makes a view on demand and deletes it again.
class ViewPlacement {
public:
  virtual ~ViewPlacement() = default;
  /// The view, made when missing; null when none can be made.
  virtual View* view() = 0;
  virtual void EnsureCreated() = 0;
  virtual void Delete() = 0;
};

/// Makes one object of class T on demand and deletes it again.
template <class T>
class GenericObjectPlacement {
public:
  virtual ~GenericObjectPlacement() = default;
  virtual T* ManagedObject() = 0;
  virtual void EnsureCreated() = 0;
  virtual void Delete() = 0;
};

}  // namespace game
