/*
 * Supplies the fixed look, texts and bar geometry of the attack and defence choices, and the small
 * records that describe their options. The lookups keep no state, but the attack comments take a
 * draw from a shared random generator. For defence, ManualDefenseOperateInfo gets its zone length
 * from GetEffectZoneLength when it is built, waits for a start position to be set, and then tests
 * a position on the bar against both.
 */
#include "match/manual/choice/manual_operate_config.h"

#include "foundation/language/language_converter.h"
#include "match/animation/maths/random.h"
#include "match/models/team/athlete.h"

#include <algorithm>
#include <cmath>

namespace qx {

using Engine::Color;
using Level = ManualOperateConfig::FacedThreatLevel;

ManualOperateThreat::ManualOperateThreat(float threatValue, const Ref<CoreGame::UI::Models::Athlete>& threator)
    : threatValue(threatValue), threator(threator) {
    PATCHABLE_CONSTRUCTOR(threatValue, threator);
}

// `other` must not be null. The NaN case is handled first because `<` and `>` are both false for a
// NaN: it would then equal 0.2 and also 0.9, while 0.2 still sorts before 0.9, and a sort cannot
// work with such an order.
int ManualOperateThreat::CompareTo(const Ref<ManualOperateThreat>& other) const {
    PATCHABLE(other);
    const float mine = threatValue;
    const float theirs = other->threatValue;
    if (std::isnan(mine) || std::isnan(theirs))
        return std::isnan(mine) == std::isnan(theirs) ? 0 : std::isnan(mine) ? -1 : 1;
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

namespace {

constexpr const char* HeroMomentSoundDir = "Assets/QuarrixRes/Game/Audio/UI/Match/";

bool IsLevel(Level level) {
    return level == Level::A || level == Level::B || level == Level::C;
}

// Both comments of a level, "_1" and "_2"; the draw comes first, whatever the level.
std::string CommentOf(const char* kind, Level level) {
    // The generator is shared, so a draw made only for valid levels would shift the results of
    // later draws elsewhere.
    const int draw = MathUtils::Random::RandomInt(2);
    if (!IsLevel(level))
        return "invalid";
    static constexpr const char* grades[] = {"perfect", "good", "bad"};
    // The levels start at 1, hence the minus 1; IsLevel above keeps the index inside the array.
    // For "pass", level B and a draw of 1 the key is "manual_pass_good_2".
    const std::string key =
        std::string("manual_") + kind + "_" + grades[static_cast<int>(level) - 1] + (draw == 0 ? "_1" : "_2");
    return LanguageConverter::GetLangValue(key);
}

}

std::string ManualOperateConfig::GetHeroMomentSoundDir() {
    return HeroMomentSoundDir;
}

Color ManualOperateConfig::GetDribbleColor(FacedThreatLevel level) {
    switch (level) {
    case Level::A:
        return {0.6f, 1, 0.29f, 1};
    case Level::B:
        return {1, 0.88f, 0, 0.58f};
    case Level::C:
        return {0.92f, 0.08f, 0, 1};
    }
    return {0, 0, 0, 0};
}

// Same red, green and blue as GetDribbleColor with a lower alpha, so a change of hue in one has to
// be made in the other to keep them matched.
Color ManualOperateConfig::GetPassColor(FacedThreatLevel level) {
    switch (level) {
    case Level::A:
        return {0.6f, 1, 0.29f, 0.5f};
    case Level::B:
        return {1, 0.88f, 0, 0.4f};
    case Level::C:
        return {0.92f, 0.08f, 0, 0.4f};
    }
    return {0, 0, 0, 0};
}

Color ManualOperateConfig::GetCommentTextColor(FacedThreatLevel level) {
    switch (level) {
    case Level::A:
        return {0.6f, 1, 0.29f, 1};
    case Level::B:
        return {1, 235 / 255.0f, 4 / 255.0f, 1};
    case Level::C:
        return {1, 0, 0, 1};
    }
    return {0, 0, 0, 0};
}

std::string ManualOperateConfig::GetDribbleCommentText(FacedThreatLevel level) {
    return CommentOf("dribble", level);
}

std::string ManualOperateConfig::GetPassCommentText(FacedThreatLevel level) {
    return CommentOf("pass", level);
}

std::string ManualDefenseOperateConfig::GetHeroMomentSoundDir() {
    return HeroMomentSoundDir;
}

Color ManualDefenseOperateConfig::GetCommentRingColor(Entity::ThreatLevel level) {
    switch (level) {
    case Entity::ThreatLevel::A:
        return {0.64f, 1, 0.33f, 1};
    case Entity::ThreatLevel::B:
        return {0.99f, 0.9f, 0.44f, 1};
    case Entity::ThreatLevel::C:
        return {1, 0.47f, 0.47f, 1};
    case Entity::ThreatLevel::D:
        return {1, 0, 0, 1};
    default:
        return {0, 0, 0, 0};
    }
}

Color ManualDefenseOperateConfig::GetCommentTextColor(Entity::ManualDefenseResult result) {
    switch (result) {
    case Entity::ManualDefenseResult::Success:
        return {0.6f, 1, 0, 1};
    case Entity::ManualDefenseResult::Failed:
        return {1, 0, 0, 1};
    case Entity::ManualDefenseResult::Foul:
        return {1, 1, 1, 1};
    default:
        return {0, 0, 0, 0};
    }
}

std::string ManualDefenseOperateConfig::GetCommentText(Entity::ManualDefenseResult result) {
    switch (result) {
    case Entity::ManualDefenseResult::Success:
        return LanguageConverter::GetLangValue("manual_defense_perfect");
    case Entity::ManualDefenseResult::Failed:
        return LanguageConverter::GetLangValue("manual_defense_turnover");
    case Entity::ManualDefenseResult::Foul:
        return LanguageConverter::GetLangValue("manual_defense_foul");
    default:
        return "invalid";
    }
}

std::string ManualDefenseOperateConfig::GetOperationtText(ManualDefenseOperateType type) {
    switch (type) {
    case ManualDefenseOperateType::Steal:
        return LanguageConverter::GetLangValue("manual_defense_steal");
    // Shares its key with the Foul result in GetCommentText, so changing that text changes both
    // the option's name and the comment.
    case ManualDefenseOperateType::Foul:
        return LanguageConverter::GetLangValue("manual_defense_foul");
    case ManualDefenseOperateType::Follow:
        return LanguageConverter::GetLangValue("manual_defense_follow");
    case ManualDefenseOperateType::HelpDefense:
        return LanguageConverter::GetLangValue("manual_defense_help");
    default:
        return "invalid";
    }
}

// 31.5 * 1.3 = 40.95 pixels are kept free at the left end. GetEffectZoneEndPosition keeps the same
// at the right, 508 - 40.95 = 467.05, and GetGapDistance is twice that margin, 81.9.
float ManualDefenseOperateConfig::GetEffectZoneStartPosition() {
    return BallRadius * GapCoe;
}

float ManualDefenseOperateConfig::GetEffectZoneEndPosition() {
    return TotalLength - BallRadius * GapCoe;
}

float ManualDefenseOperateConfig::GetGapDistance() {
    return 2 * BallRadius * GapCoe;
}

float ManualDefenseOperateConfig::GetSuccessThresholdDistance() {
    return BallRadius * SuccessThreshold;
}

// A line in the probability, held between two bounds. For Steal, 0.5 gives 65 + 62.5 = 127.5,
// while 0 gives 65 and is raised to 75. Foul stops growing at 0.7 with 150 and Follow at 0.6 with
// 190. A type without a row, such as HelpDefense, keeps the zero zone and gets length 0.
float ManualDefenseOperateConfig::GetEffectZoneLength(float baseStealProbability, ManualDefenseOperateType type) {
    struct Zone {
        float base, slope, min, max;
    };
    Zone zone{0, 0, 0, 0};
    switch (type) {
    case ManualDefenseOperateType::Steal:
        zone = {65, 125, 75, 190};
        break;
    case ManualDefenseOperateType::Foul:
        zone = {80, 100, 110, 150};
        break;
    case ManualDefenseOperateType::Follow:
        zone = {70, 200, 130, 190};
        break;
    default:
        break;
    }
    // std::clamp needs min to be no greater than max, so a new row must keep that order.
    return std::clamp(zone.base + zone.slope * baseStealProbability, zone.min, zone.max);
}

ManualOperateObjInfo::ManualOperateObjInfo(int buttonId, Ref<Engine::SceneObject> obj, bool isShoot)
    : buttonId(buttonId), obj(std::move(obj)), isShoot(isShoot) {}

void ManualOperateObjInfo::SetPassType(int target, Entity::PassType type) {
    targetOnFieldId = target;
    passType = type;
}

// The flag tells a target that was set from the default vector, which could itself be a point on
// the pitch.
void ManualOperateObjInfo::SetDribbleInfo(Engine::Vector3 target) {
    targetDribblePos = target;
    hasDribbleInfo = true;
}

// The start stays 0 here; it has to be set before isInEffectZone gives a meaningful answer.
ManualDefenseOperateInfo::ManualDefenseOperateInfo(ManualDefenseOperateType operateType, float baseStealProbability)
    : OperateType(operateType),
      lengthInPixels(ManualDefenseOperateConfig::GetEffectZoneLength(baseStealProbability, operateType)) {}

int ManualDefenseOperateInfo::CompareTo(const Ref<ManualDefenseOperateInfo>& other) const {
    const float difference = lengthInPixels - other->lengthInPixels;
    return difference == 0 ? 0 : difference > 0 ? 1 : -1;
}

// The threshold is 31.5 * 0.4 = 12.6 pixels. A zone that starts at 100 with length 127.5 accepts
// positions between 112.6 and 214.9, both ends excluded. A zone of 25.2 pixels or less accepts
// none.
bool ManualDefenseOperateInfo::isInEffectZone(float pos) const {
    const float threshold = ManualDefenseOperateConfig::GetSuccessThresholdDistance();
    return startPositionInPixels + threshold < pos && pos < startPositionInPixels + lengthInPixels - threshold;
}

}
