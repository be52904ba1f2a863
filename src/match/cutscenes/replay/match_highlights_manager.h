#pragma once

#include "match/cutscenes/director/dead_ball_time_config.h"
#include "match/cutscenes/replay/playback_clip.h"

#include <deque>
#include <map>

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

/// Which list an entry of the highlights lies in.
enum class REFLECT MatchHighlightsType : int32_t { PlaybackClip, DeadBallTime };

/// Keeps the match's goal clips and summary cut-scenes and plays them back, for the whole process. Main thread only.
class REFLECT MatchHighlightsManager final : public Object {
public:
    enum class MatchHighlightsPlaybackType { None, GoalClip, WholeGame };

    using OnMatchHighlightsPlaybackEnds = Delegate<void()>;
    using OnSingleGoalClipPlaybackStarts = Delegate<void(int index)>;

    /// The length of a scene whose camera never told it.
    static constexpr float DefaultSceneLength = 4;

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

    static bool IsMatchStartDBT(DeadBallTimeSceneType sceneType);
    static bool IsGoalCelebrateDBT(DeadBallTimeSceneType sceneType);
    static bool IsMatchEndDBT(DeadBallTimeSceneType sceneType);
    static bool IsMatchHighlightsDBTScene(DeadBallTimeSceneType sceneType);

    /// Keeps a goal's clip, with its scorer for the list; a clip that is no valid replay is not kept.
    void SavePlaybackClip(const PlaybackClip& clip);
    /// Keeps a built cut-scene of a kept kind, to be queued on the director again when the summary plays it.
    void SaveDeadBallTimeScene(const DeadBallTimeScene& scene);
    /// The length of the scene's first camera animation, as its camera recorded it.
    void SaveDeadBallSceneLength(int sceneNO, float length);
    /// DefaultSceneLength when none was recorded.
    float GetDeadBallSceneLength(int sceneNO);

    /// One entry per kept goal clip, in the order kept; emptied when the match is retried.
    List<MatchHighlightsInfo> GetMatchHighlightsData();
    /// Plays about `length` seconds of goal clips and chosen cut-scenes.
    void PlaybackWholeGameMatchHighlights(float length);
    /// Replays one kept goal clip, with its celebration scene when asked and kept; an unknown index does nothing.
    void PlaybackMatchHighlightsGoalClip(int index, bool withCelebrateDBT);
    /// The replay centre's clip, and the director's scene, have ended.
    void OnPlaybackClipEnd();
    void OnDeadBallTimeSceneEnd();
    /// Forgets everything kept.
    void ResetOnGameRetry();

    /// Chooses the summary's scenes once; later calls keep the choice.
    bool Prepare(float length);
    /// Whether kept scene `index` is in the summary.
    bool IsSelected(int index) const;
    int SavedSceneCount() const { return static_cast<int>(deadBallTimeScenes.size()); }
    /// The kept scene's number, -1 outside the list.
    int SavedSceneNO(int index) const;

private:
    void PrePlayback(MatchHighlightsPlaybackType playbackType);
    void Next();
    void SelectDBT(int index, float& length);
    void EndPlayback();
    void PlayScene(int index);

    bool inMatchHighlightsPlayback = false;
    std::vector<PlaybackClip> playbackClips;
    std::vector<MatchHighlightsInfo> matchHighlightsInfo;
    std::map<int, int> goalScorers;
    std::vector<DeadBallTimeScene> deadBallTimeScenes;
    std::vector<MatchHighlightsType> highlightsTypes;
    std::vector<int> highlightsIdx;
    std::map<int, float> deadBallSceneLength;
    std::map<int, int> goalClipToCelebrateDBT;
    std::deque<bool> selection;
    int currentIdx = -1;
    bool isReady = false;
    MatchHighlightsPlaybackType type = MatchHighlightsPlaybackType::None;
    int playbackWithCelebrateDBTIndex = -1;
};

}
