#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// One side of a timeline row: the scorer, the minute and the button that replays the goal's clip.
class REFLECT PATCHED MatchHighlightBarView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Button> record;
    Ref<Engine::UI::Text> athleteName;
    Ref<Engine::UI::Text> goalTime;
    Ref<Engine::UI::Image> recordIcon;
    /// The button's images: a clip to view, a clip with screen recording on, and no clip.
    Ref<Engine::UI::Image> ViewImg;
    Ref<Engine::UI::Image> ReplayKitImg;
    Ref<Engine::UI::Image> DisableImg;
    Ref<Models::MatchHighlightInfo> selfInfo;

    void InitView(const Ref<Models::MatchHighlightInfo>& highlight, int index);
    void OnReplayKitSettingChanged(bool value);
    /// The button takes clicks only once the timeline is complete.
    void OnGoalViewInitStateChanged(bool value);
    /// The goal's clip, followed by its celebration.
    void StartPlayback();

private:
    void OnRecordClick();
};

}
