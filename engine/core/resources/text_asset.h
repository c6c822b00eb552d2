#pragma once

#include <string>

#include "engine/core/resources/asset.h"

namespace engine {

/// A text file loaded as a whole: JSON tables, credits, manifests. Read a record from it with
/// ReadRecordJson(asset.Text(), record, asset.SourceName()), so problems name the file.
class TextAsset final : public Asset {
public:
  explicit TextAsset(std::string text) : m_text(std::move(text)) {}
  /// The file's bytes as text, unchanged.
  const std::string& Text() const { return m_text; }
  const AssetType& Type() const override { return Kind(); }
  /// Tries .json, .txt, .bytes, .csv, .xml.
  static const AssetType& Kind();

private:
  std::string m_text;
};

}  // namespace engine
