#pragma once

#include "framework/loaders/fake_wait_loader.h"

namespace game {

/// Hands over an asset the caller already has, after the end of the frame (and the extra wait), like
/// a real load would; an empty asset fails.
template <class T, class V>
class LocalAssetLoader final : public FakeWaitLoader<T, V> {
public:
  explicit LocalAssetLoader(V asset, float addWaitSeconds = 0.0f) : FakeWaitLoader<T, V>(addWaitSeconds) {
    this->SetLoadedObject(std::move(asset));
  }

protected:
  engine::Routine DoLoadObject() override {
    this->DispatchResult(static_cast<bool>(this->loadedObject()));
    co_return;
  }
};

/// Always fails, after the end of the frame and the extra wait: stands in for a broken source.
template <class T, class V>
class FailLoader final : public FakeWaitLoader<T, V> {
public:
  explicit FailLoader(float addWaitSeconds = 0.0f) : FakeWaitLoader<T, V>(addWaitSeconds) {}

protected:
  engine::Routine DoLoadObject() override {
    this->DispatchResult(false);
    co_return;
  }
};

}  // namespace game
