#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/scene/component.h"
#include "framework/mvp/model.h"
#include "framework/mvp/view.h"

namespace game {

/// One row of a list control, which hands out the components on it.
class OvUIListItem {
public:
  virtual ~OvUIListItem() = default;
  /// A component of the exact class or interface `type` on the row, or null.
  virtual engine::Component* GetComponentOfType(const std::type_info& type) = 0;
  template <class T>
  T* GetComponent() {
    return dynamic_cast<T*>(GetComponentOfType(typeid(T)));
  }
};

/// The scrolling list control under a list view.
class OvUIList {
public:
  virtual ~OvUIList() = default;
  virtual int ItemCount() const = 0;
  virtual bool ControlEnabled() const = 0;
  virtual void SetControlEnabled(bool enabled) = 0;
  virtual OvUIListItem* GetItem(int position) = 0;
  /// Sets the drag distance that starts a scroll back to the toolkit's default.
  virtual void ResetDragThreshold() = 0;
};

/// What a list view adds to a View (the view class derives from both; MBView already is a View).
class OvListView {
public:
  virtual ~OvListView() = default;
  virtual OvUIList* UIList() = 0;
  /// Removes every item view; `destroyItems` destroys their objects too.
  virtual void ClearList(bool destroyItems) = 0;
  /// Makes a new item view at `position` and returns it (null when none can be made).
  virtual View* AddItem(int position) = 0;
  virtual View* GetItem(int position) = 0;
  virtual int ItemCount() const = 0;
};

/// A model that is a list of item models.
template <class ItemModelType>
class ListModel : public Model {
public:
  virtual const std::vector<ModelHandle<ItemModelType>>& ModelItems() const = 0;
};

/// Which item models a list shows.
template <class ItemModelType>
class Filter {
public:
  virtual ~Filter() = default;
  virtual bool Accept(const ModelHandle<ItemModelType>& item) const = 0;
};

}  // namespace game
