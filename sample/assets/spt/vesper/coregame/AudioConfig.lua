-- How loud the match's sounds are and where they lie. The clips are made with the sample's art (sample/art/sounds.py).
return {
    AudioVolume = {BASE = 0.6, SONG = 0.7, REACTION = 0.9, OTHER = 0.8, NORMAL_PLAY_ON = 0.7, COMMENTARY = 1},
    Paths = {
        MatchAudioPath = "Assets/QuarrixRes/Game/Audio/Match/Audience/",
        AudienceScenePath = "coregame.AudienceScene",
        CommentaryPath = "Assets/QuarrixRes/Game/Audio/Match/Commentary/",
        CommentatorConfigPath = "coregame.Commentators",
        CommentaryScenePath = "coregame.CommentaryScene",
    },
    -- A row for each of the user's goals, a column for each of the opponent's: the clip that says the score.
    ScoreCommentaryTable = require("coregame.CommentaryScene").scoreTable,
    CommentaryPriority = {
        ENTER_MATCH = 5, START_MATCH = 5, PASS = 1, SHOOT = 4, DRIBBLE = 2, STEAL = 2, INTERCEPT = 2, HEROIC_MOMENT = 6,
    },
    OtherConstants = {BallPassDistanceLowerLimit = 15},
}
