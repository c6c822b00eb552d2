#pragma once

#include <string>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/resources/data_asset.h"

namespace game {

/// One achievement as authored, data/assets/achievements/<id>.json: its id (the key of the saved progress),
/// the platform service's id for it and what the banner and the achievements page show.
class CAchievement final : public engine::DataAsset {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_AchievementId", m_AchievementId);
    f.Add("m_AndroidAchievementId", m_AndroidAchievementId);
    f.Add("m_TitleText", m_TitleText);
    f.Add("m_DisplayText", m_DisplayText);
    f.Add("m_Index", m_Index);
    f.Add("m_Completeness", m_Completeness);
    f.Add("m_Score", m_Score);
    f.Add("m_SpriteName", m_SpriteName);
  }

  std::string m_AchievementId;
  std::string m_AndroidAchievementId;
  std::string m_TitleText;
  std::string m_DisplayText;
  int m_Index = 0;
  float m_Completeness = 0.0f;
  int m_Score = 0;
  std::string m_SpriteName;
};

}  // namespace game
