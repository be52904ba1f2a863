#include "match/cutscenes/replay/match_highlights_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<MatchHighlightsManager> MatchHighlightsManager::GetInstance() {
    return ProcessSingleton<MatchHighlightsManager>::Get();
}

void MatchHighlightsManager::Destroy() {
    ProcessSingleton<MatchHighlightsManager>::Drop();
}

List<MatchHighlightsInfo> MatchHighlightsManager::GetMatchHighlightsData() {
    return {};
}

void MatchHighlightsManager::PlaybackWholeGameMatchHighlights(float) {}

void MatchHighlightsManager::PlaybackMatchHighlightsGoalClip(int, bool) {}

bool MatchHighlightsManager::IsMatchHighlightsDBTScene(DeadBallTimeSceneType type) {
    using enum DeadBallTimeSceneType;
    switch (type) {
    case GroupEnter:
    case GroupEnterSide:
    case Goal:
    case GoalPickUpBall:
    case Goal_Star:
    case OverExitWin:
    case OverExitDraw:
    case OverExitLose:
        return true;
    default:
        return false;
    }
}

void MatchHighlightsManager::SaveDeadBallTimeScene(const DeadBallTimeScene&) {}

void MatchHighlightsManager::SaveDeadBallSceneLength(int, float) {}

void MatchHighlightsManager::OnDeadBallTimeSceneEnd() {}

}
