#pragma once

#include <string>
#include <type_traits>

#include "engine/core/log/log.h"
#include "engine/core/resources/asset_ref.h"
#include "engine/core/resources/resources.h"
#include "engine/core/util/type_name.h"
#include "framework/loaders/fake_wait_loader.h"
#include "framework/mvp/mvp_text.h"

namespace game {

/// Loads an asset of class T from the content resources (the stored asset itself, never a copy),
/// after the end of the frame and the extra wait. A missing resource warns and fails.
template <class T>
class ResourceLoader final : public FakeWaitLoader<T, engine::AssetRef<T>> {
public:
  explicit ResourceLoader(std::string resourcePath, float addWaitSeconds = 0.0f)
      : FakeWaitLoader<T, engine::AssetRef<T>>(addWaitSeconds), m_resourcePath(std::move(resourcePath)) {}

  /// Forgets the asset. Others may still hold it; the resources free it once nobody does.
  void DestroyLoadedObject() override { this->SetLoadedObject({}); }

protected:
  engine::Routine DoLoadObject() override {
    this->SetLoadedObject(engine::Resources::Load<T>(m_resourcePath));
    if (!this->loadedObject()) {
      engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) +
                           "::LoadObject unable to load resource of type " + engine::FullTypeName<T>() +
                           ", from path '" + m_resourcePath + "'");
    }
    this->DispatchResult(static_cast<bool>(this->loadedObject()));
    co_return;
  }

private:
  std::string m_resourcePath;
};

}  // namespace game
