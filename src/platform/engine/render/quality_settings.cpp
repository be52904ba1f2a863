#include "platform/engine/render/quality_settings.h"

namespace qx::Engine {

namespace {

constexpr std::array LevelNames{"Low", "Middle", "High"};
constexpr int HighestLevel = LevelNames.size() - 1;

std::atomic<int> level = HighestLevel;

}

Array<std::string> QualitySettings::names() {
    return Array<std::string>(std::vector<std::string>(LevelNames.begin(), LevelNames.end()));
}

int QualitySettings::GetQualityLevel() {
    return level;
}

void QualitySettings::SetQualityLevel(int index) {
    level = std::clamp(index, 0, HighestLevel);
}

}
