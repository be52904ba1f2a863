/*
 * Keeps the current quality level and, whenever one is set, copies that level's row of a fixed
 * table into the public shadow settings.
 */
#include "platform/engine/render/quality_settings.h"

namespace qx::Engine {

namespace {

constexpr std::array LevelNames{"Low", "Middle", "High"};

struct LevelShadows {
    ShadowQuality quality;
    int resolution;
    float distance;
};

// Rows follow the order of `LevelNames`, as the level is the index here; a row left out would
// compile and be zero-filled.
constexpr std::array<LevelShadows, LevelNames.size()> ShadowsOfLevels{{
    {ShadowQuality::Disable, 512, 40},
    {ShadowQuality::HardOnly, 1024, 60},
    {ShadowQuality::All, 2048, 80},
}};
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
    const LevelShadows& shadowsOfLevel = ShadowsOfLevels[level];
    shadows = shadowsOfLevel.quality;
    shadowResolution = shadowsOfLevel.resolution;
    shadowDistance = shadowsOfLevel.distance;
}

}
