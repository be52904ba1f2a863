#pragma once

#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

#include <deque>
#include <map>

namespace qx::Engine {
class CanvasGroup;
class RectTransform;
}

namespace qx::Tweening {
class Sequence;
class Tween;
}

namespace qx::Engine::UI {
class QuarrixImage;
class Text;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::EnumType {

/// Who gets the notices of a skill.
enum class REFLECT BuffToMan { None = 0, Self = 1, SelfTeam = 2, EnemyTeam = 3, Emulator = 4 };

}

namespace qx::CoreGame::UI::Views {

class AthleteLabels;
class AthleteBuffView;

/// A skill whose label is being shown.
class REFLECT PATCHED AthleteSkillData final : public Object {
public:
    /// The caster.
    Ref<Models::Athlete> athlete;
    Ref<Engine::SceneObject> athleteObj;
    std::string skillId;
    bool showPlusEffect = false;
};

/// One rising notice: a line of text with an up or a down arrow, fading out at the top. Main thread only.
class REFLECT PATCHED AthleteBuffItemView final : public Engine::Behaviour {
public:
    using AnimEnd = Delegate<void(Ref<AthleteBuffItemView>)>;

    Ref<Engine::RectTransform> rectTrans;
    Ref<Engine::UI::Text> buffText;
    Ref<Engine::UI::QuarrixImage> upArrow;
    Ref<Engine::UI::QuarrixImage> downArrow;
    /// Fades the whole notice.
    Ref<Engine::CanvasGroup> canvasGroup;
    AnimEnd onAnimEnd;
    /// Seconds of scaled time.
    float _animDuration = 1;

    /// Code 1 shows the up arrow, 2 the down arrow, any other neither.
    void InitView(const std::string& buffText, int buffPic, float animDelay);
    /// Rises from the bottom to the top of its parent after the delay, fading in the last quarter.
    void PlayAnim();
    /// True once the item has risen by more than its own height, or has ended.
    bool IsPosYGtHeight();
    /// Jumps the animation so that the item stands at least (index + 1) heights above the bottom.
    bool SnapAnimProgress(int index);
    void OnAnimEnd();

private:
    void OnDestroy() override;
    HIDDEN void KillTweens();

    float _animDelay = 0;
    bool _isAnimEnd = false;
    Ref<Tweening::Sequence> sequence;
    Ref<Tweening::Tween> minTween;
    Ref<Tweening::Tween> maxTween;
    Ref<Tweening::Tween> fadeTween;
};

/// The notices of one athlete, queued and started one after another. Main thread only.
class REFLECT PATCHED AthleteBuffView final : public Engine::Behaviour {
public:
    using AnimEnd = Delegate<void(Ref<AthleteBuffView>)>;
    static constexpr float ANIM_DELAY = 0.2f;

    int athleteOnfieldId = -1;
    /// Called when the last notice has ended.
    AnimEnd onAnimEnd;

    void AddBuff(int athleteOnfieldId, const std::string& buffText, int buffPic);
    /// Starts the next notice when it is due.
    void BuffLateUpdate();
    void CreateBuffItemView(float animDelay);
    void CreateBuffItemView(const std::string& buffText, int buffPic, float animDelay);
    void OnBuffItemAnimEnd(const Ref<AthleteBuffItemView>& buffItemView);
    void OnAnimEnd();

    HIDDEN int pendingCount() const { return static_cast<int>(_buffDatas.size()); }
    HIDDEN int runningCount() const { return static_cast<int>(_buffItemViews.size()); }

private:
    std::deque<std::pair<std::string, int>> _buffDatas;
    std::vector<Ref<AthleteBuffItemView>> _buffItemViews;
    Ref<AthleteBuffItemView> _currentBuffItemViewNode;
};

/// Decides which athletes get which notices, from skill labels and from the simulation's buff records. Main thread
/// only.
class REFLECT PATCHED AthleteBuffViewManager final : public Engine::Behaviour {
public:
    /// Set in the scene.
    Ref<AthleteLabels> athleteLabels;

    void OnAthleteBuff(const Entity::AthleteBuff& buff);
    void ShowBuff(const Ref<AthleteSkillData>& skillData);
    void AddBuffToAthletes(const Ref<AthleteSkillData>& skillData, EnumType::BuffToMan buffToMan,
                           const List<std::string>& buffTexts, const List<int>& buffPictures);
    void AddBuffToAthlete(const Ref<Models::Athlete>& athlete, const Ref<Engine::SceneObject>& athleteObj,
                          const List<std::string>& buffTexts, const List<int>& buffPictures);
    void OnBuffAnimEnd(const Ref<AthleteBuffView>& buffView);
    /// For a retried match, which replays the same records: forgets the records seen.
    void ClearRepeatFilter();

    /// The notice view of an on-field id, or none.
    HIDDEN Ref<AthleteBuffView> ViewOf(int onfieldId) const;

private:
    void LateUpdate() override;
    /// Sends a row's notices to the target kind.
    HIDDEN void SendRowNotices(const Ref<AthleteSkillData>& skillData, const std::string& skillId,
                               EnumType::BuffToMan buffToMan);

    std::map<int, Ref<AthleteBuffView>> _buffViews;
    std::map<int, std::map<int, Entity::AthleteBuff>> _buffDatas;
};

}
