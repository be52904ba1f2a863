-- The description of a friendly between the sample's two clubs, as the client's match models take it.
local SampleMatch = {}

-- The eleven, then the bench. Forwards are 1 to 5, midfield 6 to 20, defence 21 to 25, and the keeper 26.
local roles = {2, 4, 11, 12, 14, 15, 21, 22, 24, 25, 26, 0, 0, 0}

local abilityNames = {
    "dribble", "steal", "shoot", "intercept", "pass", "goalkeeping", "anticipation", "commanding", "composure",
    "reaction",
}

local function athlete(cid, index)
    local abilities = {}
    for position, name in ipairs(abilityNames) do
        abilities[name] = 50 + (index * 7 + position * 11) % 40
    end
    return {
        cid = cid, baseId = cid, number = index, role = roles[index], power = 900 - index * 10,
        adeptRole = {}, skills = {}, abilities = abilities,
    }
end

local function team(club, teamName, teamType, cids)
    local athletes = {}
    for index, cid in ipairs(cids) do
        athletes[index] = athlete(cid, index)
    end
    return {
        teamName = teamName, teamType = teamType, logo = club, homeShirtID = club .. "Home", power = 9000,
        formation = 442, captain = 12, cornerKicker = 11, penaltyKicker = 2, freeKickShooter = 4, freeKickPasser = 14,
        tactics = {}, athletes = athletes,
    }
end

local function baseInfo()
    return {
        matchType = "friend", matchTypeDesc = "match_friendly", stadiumName = "Corvane Park",
        home = 1, matchTime = 2, randSeed = 1, isReplay = false, isRunGuideCore = 0, allowManualOperation = 1,
        weather = "SummerSunny", weatherTech = "SummerSunny", weatherTechLvl = 0,
        grassTech = "Natural", grassTechLvl = 0, pitchPattern = 0, spectatorsType = 0,
        isDribbleTraining = 0, isDefenseTraining = 0, isDribbleUnlocked = 1, isDefenseUnlocked = 1,
        isAccelerationLocked = {val = 0}, isAutoMatchLocked = {val = 0}, isChangeAthleteLocked = {val = 0},
        isGiveUpMatchLocked = {val = 0}, isSkipMatchLocked = {val = 0}, isTacticsLocked = {val = 0},
    }
end

-- A new description each time. Set baseInfo.isAuto to 1 for a match that needs no input.
function SampleMatch.describe()
    return {
        baseInfo = baseInfo(),
        player = team("Corvane", "Corvane United", "player", {
            "Dravimor", "Askel", "Brunmar", "Corvik", "Delvaro", "Eskian", "Falmor", "Grenvik", "Holvar", "Istrel",
            "Jorvane", "Kelmor", "Lunvik", "Morsk",
        }),
        opponent = team("Brenox", "Brenox Town", "npc", {
            "Nalvor", "Orsik", "Pelmar", "Quenvar", "Rusvik", "Selmor", "Tarnek", "Ulvar", "Vesmik", "Wendrel",
            "Xandor", "Yorvik", "Zelmar", "Ambrek",
        }),
    }
end

-- The same friendly with both benches staffed: the user's own tactic in use beside the presets, a coach with a
-- skill that counts down for the user, and one whose calls stack for the opponent.
function SampleMatch.describeStaffed()
    local description = SampleMatch.describe()
    description.player.tactics = {useId = 11, list = {
        ["11"] = {customize = 1, isAiTactic = 0, name = "", t_name = "tactic_own_press", passTactic = 2,
                  attackRhythm = 2, attackEmphasis = 3, attackEmphasisDetail = 0, cooperatingDefense = 3,
                  attackMentality = 4},
    }}
    for id, tactic in pairs(require("data.FormationModels")) do
        description.player.tactics.list[id] = tactic
    end
    description.player.mainCoach = {chid = 1, skill = {sid = "CoachPressing", lvl = 1, static = {effect3 = {5}}}}
    description.opponent.mainCoach = {chid = 2, skill = {sid = "CoachRally", lvl = 1}}
    return description
end

-- The cup match: level after a short first half, and decided by a shoot-out.
function SampleMatch.describeCup()
    local description = SampleMatch.describe()
    description.baseInfo.matchType = "cup"
    description.baseInfo.matchTypeDesc = "match_cup"
    -- A draw goes to the shoot-out at once, without extra time.
    description.baseInfo.matchTime = 3
    return description
end

-- The quest stage's conditions: the first clears the stage, each one met earns a star.
local function questConditions()
    return {
        {type = 1, isStageClearCondition = true, text = "quest_goal", targetCount = 1, result = false, count = 0},
        {type = 11, isStageClearCondition = false, text = "quest_dravimor_goal", targetCount = 1, baseId = "Dravimor",
         result = false, count = 0},
        {type = 13, isStageClearCondition = false, text = "quest_skill", targetCount = 1, skillId = "D01",
         result = false, count = 0},
    }
end

-- A quest stage: the league match with three conditions, the first of which ends the stage. The winger knows the
-- dribbling skill that the third asks for.
function SampleMatch.describeQuest()
    local description = SampleMatch.describe()
    description.baseInfo.matchType = "quest"
    description.baseInfo.matchTypeDesc = "match_quest"
    description.baseInfo.questConditions = questConditions()
    description.player.athletes[2].skills = {D01 = 1}
    return description
end

-- The weekly challenge: the same stage and conditions, judged as a challenge.
function SampleMatch.describeChallenge()
    local description = SampleMatch.describeQuest()
    description.baseInfo.matchType = "Tolv"
    description.baseInfo.matchTypeDesc = "match_challenge"
    return description
end

-- A stage that starts at minute 60 with the user's side 2-1 up; the goals before it were never played, so the
-- settlement makes them up from the seed.
function SampleMatch.describeMinute60()
    local description = SampleMatch.describe()
    description.baseInfo.randSeed = 60
    description.baseInfo.specialStart = {startTime = 60, player = 2, opponent = 1}
    return description
end

-- One side's statistics with set figures, for "player" or "opponent" under "statistics" in the table of
-- SetMatchResultData, where a caller wants a result without playing it. A played match takes the simulation's own.
function SampleMatch.statistics(score, penaltyScore)
    return {
        score = score, penaltyScore = penaltyScore or 0, shootTimes = score + 6, shootOnGoalTimes = score + 2,
        possession = 50, passing = 80, passTimes = 120, stealTimes = 9, interceptTimes = 7, cornerTimes = 4,
        foulTimes = 5, offsideTimes = 1, event = {},
    }
end

return SampleMatch
