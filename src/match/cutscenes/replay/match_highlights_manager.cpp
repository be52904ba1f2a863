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

}
