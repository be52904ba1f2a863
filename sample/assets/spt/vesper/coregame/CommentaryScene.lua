-- The commentary's scenes: for each, the clips that the commentator "Marbel" may say, with their weights, for
-- normal and for accelerated matches. Each scene has a clip of its own name, and a few have a second one ("_2");
-- sample/art/sounds.py speaks them all. Also the clips that say the score, by the user's goals and the opponent's.
local scenes = {
    -- The opening and the course of the match.
    "OpeningGreetAfternoon", "OpeningGreetNight", "OpeningGreetMidnight", "OpeningPredict", "OpeningScene",
    "OpeningWeatherGood", "OpeningWeatherRainy", "OpeningWeatherSnowy", "OpeningPreKickOff",
    "1stHalfStart", "1stHalfEndResult", "1stHalfEndBad", "1stHalfEndNormal", "2ndHalfStartBad", "2ndHalfStartNormal",
    "2ndEndDraw", "Et1End", "ET2EndDraw", "ET1Start", "Et2Start", "ContinueGame", "2ndEnd", "ET2End", "FinalResult",
    "ResultWinPKFiveMore", "ResultWinPK", "ResultLosePK", "ResultWinDangerously", "ResultWinET", "ResultETLose",
    "ResultWin", "ResultDraw", "ResultLose", "SummaryWinOverturn", "SummaryWinGreat", "SummaryWinGK",
    "SummaryWinLittle", "SummaryWin", "SummaryDraw", "SummaryLost", "SummaryGreatLost", "EndWinning", "EndNoWin",
    -- Set pieces given.
    "PenaltyGet", "PenaltyGetTrendChangePossible", "FreeKickGetDirect", "FreeKickGet", "OffsideOpponent", "OffsideOwn",
    "SubNormal", "ThrowInGet", "GoalKickGet", "CornerGet",
    -- Passes, dribbles and defending.
    "PenaltyPrepareWithPlayerName", "PenaltyPrepareRunup", "PenaltyPrepareLongRunup", "FreeKickPrepare",
    "FreeKickPrepareDirect", "FreeKickPass", "ThrowInStart", "GoalKickStartToFront", "GoalKickStart", "CornerMaster",
    "CornerStrategy", "CornerPKPoint", "CornerNearPost", "CornerFarPost", "CornerSmallBox", "CornerOutBox",
    "LongPassOverheadPrecisely", "LongPassCrossPrecisely", "LongPassToAnotherSide", "LongPassNormal",
    "LongPassBackToFront", "LongPassOverheadSuccess", "LongPassCrossSuccess", "PassOneTwo", "PassTemple", "PassCore",
    "PassThrough", "PassIntoBox", "PassNearSideLine", "PassToOpenSpace", "PassFront", "PassBack", "PassLeft",
    "PassRight", "PassToMate", "DribbleTank", "DribbleDiveFail", "DribbleDiveSuccess", "DribbleHighSpeed",
    "DribbleFancyBicycle", "DribbleFancyMarseille", "DribbleFancyCowTail", "DribbleFancyNormal", "DribbleTrick",
    "DribbleBallProtect", "DribbleBack", "DribbleTurnRound", "DribbleWithHighPressure", "DribbleCounterAttack",
    "DribbleIntoBox", "DribbleFront", "DribbleAlongLeft", "DribbleAlongRight", "DribbleNormal", "DefSkillSlideTackle",
    "DefSuccessTackle", "FoulInBox", "FoulNearBoxOwn", "FoulNearBox", "FoulYellowCardFirst", "FoulShouldCard",
    "FoulSmart", "FoulNormal", "DefSkillTowerHeadCutPosition", "DefSkillTowerHead", "DefSkillPredict", "DefSkillPoach",
    "DefSuccessTackleInterception", "HeroicAttackShootPossible", "HeroicAttackFindFreeField", "HeroicAttackMoreMates",
    "HeroicAttackNormal", "HeroicDefencePenaltyArea", "HeroicDefenceDangerous", "HeroicDefenceNormal",
    -- Shots, saves and goals.
    "FreeKickShoot", "ShootHeadStrong", "ShootBicycleKick", "ShootVolley", "ShootLong", "ShootCalm", "ShootDirect",
    "ShootBoom", "ShootHeadNormal", "ShootBigStrength", "ShootSquirt", "ShootHeel", "ShootNormal",
    "ShootCountdownHeadGreat", "ShootCountdownHead", "ShootCountdownGreat", "ShootCountdownBlockOff",
    "ShootCountdownNormal", "GKCountdownGreat", "GKCountdownNormal", "GKCountdownBad", "GoalFantastic", "GoalNormal",
    "GoalSummaryAmazing", "GoalSummaryEasy", "GoalAnalysisTooLate", "GoalAnalysisNoDifference",
    "GoalAnalysisThreeToTwo", "GoalAnalysisTwoChangeOne", "GoalAnalysisNotOverYet", "GoalAnalysisDrawLastTenMinutes",
    "GoalAnalysisDraw", "GoalAnalysisNormal", "GoalAnalysisFirstGoal", "GoalAnalysisOneToTwo",
    "GoalAnalysisThreeGoalDifference", "GoalAnalysisResultMustWin", "GKSkillAir", "GKSaveGreat", "GKSaveNormal",
    "GKKeepOffGreat", "GKKeepOffNormal", "NoGoalSummaryOwnAshamed", "NoGoalSummaryOwn", "NoGoalSummaryOpponentAshamed",
    "NoGoalSummaryOpponent", "ShootMissHigh", "ShootMissTooHigh", "ShootMissAsideLittle", "ShootMissAside",
    "PenaltyGoalWithRightDirection", "PenaltyGoalWithWrongDirection", "PenaltyMiss", "PenaltySaved",
}

-- Scenes with a second clip, drawn three times in four.
local seconds = {GoalNormal = true, PassToMate = true}

local rows = {}
for _, scene in ipairs(scenes) do
    local sounds, weights = {scene}, {1}
    if seconds[scene] then
        sounds, weights = {scene, scene .. "_2"}, {1, 3}
    end
    rows[scene] = {sounds_Marbel = sounds, weight_Marbel = weights, sounds_Marbel_2px = sounds,
                   weight_Marbel_2px = weights}
end

-- Up to five goals a side; "Score_2_1" says "two, one".
local scoreTable = {}
for player = 0, 5 do
    scoreTable[player + 1] = {}
    for opponent = 0, 5 do
        scoreTable[player + 1][opponent + 1] = ("Score_%d_%d"):format(player, opponent)
    end
end

return setmetatable(rows, {__index = {scenes = scenes, seconds = seconds, scoreTable = scoreTable}})
