#pragma once

#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/signal.h"

namespace engine {
class FieldSink;
}

namespace engine::ui {

/// Keeps the Label on its object showing the text of `key` in the current language: on enable, on
/// every language change, and at once when the key is written while it is active. Without a Label it
/// warns once and does nothing.
class LocalizedText final : public Component {
public:
  void Fields(FieldSink& f);
  void OnEnable() override;
  void OnDisable() override;

  const std::string& key() const { return m_key; }
  void SetKey(std::string key);
  /// Writes the text of the key into the label now.
  void Refresh();

private:
  std::string m_key;
  ScopedConnection m_languageChanged;
  bool m_warned = false;
};

}  // namespace engine::ui
