-- The crowd's sounds for each moment of the match: the clips to draw from, how often each plays in a row (none: as
-- long as it lasts), and the track: 1 base, 2 song, 3 reaction, 4 other, 5 when play resumes.
local function scene(track, sounds, times)
    return {sound = sounds, play_times = times or {}, track = track}
end

return {
    Base = scene(1, {"Base"}),
    BaseTrain = scene(1, {"BaseTrain"}),
    BaseTrain2 = scene(1, {"BaseTrain"}),
    Song = scene(2, {"Song"}, {2}),
    NormalPlayOn = scene(5, {"NormalPlayOn"}, {1}),
    Goal = scene(3, {"Goal"}, {1}),
    HomeGoal = scene(3, {"HomeGoal"}, {1}),
    AwayGoal = scene(3, {"AwayGoal"}, {1}),
    HomeGoalCheer = scene(4, {"HomeGoalCheer"}, {1}),
    HomeNonGoal = scene(3, {"HomeNonGoal"}, {1}),
    AwayNonGoal = scene(3, {"AwayNonGoal"}, {1}),
    AttackCheer = scene(4, {"AttackCheer"}, {1}),
    HomeSaveApplause = scene(4, {"HomeSaveApplause"}, {1}),
    AwaySaveApplause = scene(4, {"AwaySaveApplause"}, {1}),
    FoulWhistle = scene(4, {"FoulWhistle"}, {1}),
    KickOffWhistle = scene(4, {"KickOffWhistle"}, {1}),
    HalfTimeWhistle = scene(4, {"HalfTimeWhistle"}, {1}),
    GameOverWhistle = scene(4, {"GameOverWhistle"}, {1}),
    KickHeavy = scene(4, {"KickHeavy"}, {1}),
    KickNormal = scene(4, {"KickNormal"}, {1}),
    KickLight = scene(4, {"KickLight"}, {1}),
    EffectChance = scene(4, {"EffectChance"}, {1}),
    EffectCelebration = scene(4, {"EffectCelebration"}, {1}),
    AnnounceGoal = scene(4, {"AnnounceGoal"}, {1}),
    HomeFoul = scene(4, {"HomeFoul"}, {1}),
    AwayFoul = scene(4, {"AwayFoul"}, {1}),
    SaveCatch = scene(4, {"SaveCatch"}, {1}),
    SaveBounce = scene(4, {"SaveBounce"}, {1}),
    AnnouncePlayerIntro = scene(4, {"AnnouncePlayerIntro"}, {1}),
    AnnonceSubstitute = scene(4, {"AnnonceSubstitute"}, {1}),
    TrainingCampSuccess = scene(4, {"TrainingCampSuccess"}, {1}),
    TrainingCampFail = scene(4, {"TrainingCampFail"}, {1}),
}
