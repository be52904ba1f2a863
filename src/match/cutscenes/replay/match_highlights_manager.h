#pragma once

#include "match/cutscenes/director/dead_ball_time_config.h"
#include "platform/runtime/runtime.h"

namespace qx {

/// One kept goal clip, as the highlights list shows it.
struct REFLECT MatchHighlightsInfo {
    /// The scorer's match-wide athlete id.
    int goalScorerAthleteId = 0;
    /// The scorer's goals so far, this one included.
    int goalCount = 0;
    /// The match minute on the interface clock when the clip was kept.
    float goalTime = 0;
    /// The scorer plays for the user's team.
    bool isPlayer = false;
    std::string goalScorerName;
};

/// Keeps the match's goal clips and summary cut-scenes and plays them back, for the whole process. Main thread only.
class REFLECT MatchHighlightsManager final : public Object {
public:
    using OnMatchHighlightsPlaybackEnds = Delegate<void()>;
    using OnSingleGoalClipPlaybackStarts = Delegate<void(int index)>;

    /// Raised when the highlights end.
    Event<void()> matchHighlightsPlaybackEndCallback;
    /// Raised when a goal clip starts, with its index.
    Event<void(int index)> singleGoalClipPlaybackStartCallback;

    /// Made on first use.
    static Ref<MatchHighlightsManager> GetInstance();
    /// The next GetInstance makes a fresh one.
    static void Destroy();

    /// Highlights are playing back.
    PROPERTY bool InMatchHighlightsPlayback() const { return inMatchHighlightsPlayback; }
    /// The kinds of cut-scene kept for the highlights.
    static bool IsMatchHighlightsDBTScene(DeadBallTimeSceneType type);
    /// Keeps a built scene of a kept kind.
    void SaveDeadBallTimeScene(const DeadBallTimeScene& scene);
    /// The length of a scene's camera clip, as its camera starts.
    void SaveDeadBallSceneLength(int sceneNO, float length);
    /// The director has ended a scene that the highlights queued.
    void OnDeadBallTimeSceneEnd();

    /// One entry per kept goal clip, in the order kept; emptied when the match is retried.
    List<MatchHighlightsInfo> GetMatchHighlightsData();
    /// Plays about `length` seconds of goal clips and chosen cut-scenes.
    void PlaybackWholeGameMatchHighlights(float length);
    /// Replays one kept goal clip, with its celebration scene when asked and kept; an unknown index does nothing.
    void PlaybackMatchHighlightsGoalClip(int index, bool withCelebrateDBT);

private:
    bool inMatchHighlightsPlayback = false;
};

}
