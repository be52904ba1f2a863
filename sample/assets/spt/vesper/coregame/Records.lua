-- The records that the simulation builds itself. The Func... globals build the others.
local Entity = clr.CoreGame.Entity
local DataProvider = clr.CoreGame.DataProvider
local builder = DataProvider.builder

local Records = {}

-- Builds one record of the named table; `create` gives the offset of its root.
local function record(name, create)
    builder.Clear()
    builder.Finish(create(Entity[name]))
    return Entity[name]["GetRootAs" .. name](clr.FlatBuffers.ByteBuffer(clr.array(builder.SizedByteArray())))
end

-- `details` may give the key frame's foulType (a FoulType name), foulAthlete (a slot), isDeployed, and a shoot-out's
-- shootOutRound with both sides' shoot-out scores and the marks of the kicks so far (shootOutMarks).
local function matchInfo(match, details)
    local MatchInfo = Entity.MatchInfo
    local ids = MatchInfo.CreateToAthleteIdVector(builder, clr.array(match.athleteIds, clr.System.Int32))
    local marks = details.shootOutMarks and MatchInfo.CreatePenaltyShootOutScoreVector(builder,
        clr.array(details.shootOutMarks, Entity.PenaltyShootOutScore))
    MatchInfo.StartMatchInfo(builder)
    MatchInfo.AddStage(builder, Entity.MatchStage[match.stage])
    MatchInfo.AddBallPosition(builder, Entity.Vector2.CreateVector2(builder, match.ball.x, match.ball.y))
    MatchInfo.AddPlayerScore(builder, match.playerScore)
    MatchInfo.AddOpponentScore(builder, match.opponentScore)
    if match.displayTimeOffset then
        MatchInfo.AddDisplayTimeOffset(builder, match.displayTimeOffset)
    end
    if match.stoppageTime then
        MatchInfo.AddStoppageTime(builder, match.stoppageTime)
    end
    if details.foulType then
        MatchInfo.AddFoulType(builder, Entity.FoulType[details.foulType])
        MatchInfo.AddFoulAthlete(builder, details.foulAthlete or 0)
    end
    if details.isDeployed then
        MatchInfo.AddIsDeployed(builder, true)
    end
    if details.shootOutRound then
        MatchInfo.AddPenaltyShootOutRound(builder, details.shootOutRound)
        MatchInfo.AddPlayerShootOutScore(builder, details.playerShootOutScore or 0)
        MatchInfo.AddOpponentShootOutScore(builder, details.opponentShootOutScore or 0)
    elseif match.shootOutScores then
        -- After the shoot-out every key frame, the final whistle's above all, carries its result.
        MatchInfo.AddPlayerShootOutScore(builder, match.shootOutScores[1])
        MatchInfo.AddOpponentShootOutScore(builder, match.shootOutScores[2])
    end
    if marks then
        MatchInfo.AddPenaltyShootOutScore(builder, marks)
    end
    MatchInfo.AddToAthleteId(builder, ids)
    return MatchInfo.EndMatchInfo(builder)
end

-- The times of key frames must rise strictly. A training camp's scene frames name their scene (`details.sceneId`).
-- `details.statisticsJson` gives the match's statistics so far, as the settlement reads them.
function Records.keyFrame(match, event, details)
    details = details or {}
    DataProvider.MatchEnqueue(record("MatchKeyFrame", function(MatchKeyFrame)
        local info = matchInfo(match, details)
        local scene = details.sceneId and builder.CreateString(details.sceneId) or 0
        local statistics = details.statisticsJson and builder.CreateString(details.statisticsJson) or 0
        return MatchKeyFrame.CreateMatchKeyFrame(builder, match.time, Entity.MatchEventType[event], info, statistics,
                                                 false, scene)
    end))
end

-- For these two, `side` is "Player" or "Opponent". A coach's call that is announced has the coach shout.
function Records.coachSkill(side, time, skillId, layers, isTrigger)
    DataProvider[side .. "CoachSkillEnqueue"](record("CoachSkillFrame", function(CoachSkillFrame)
        return CoachSkillFrame.CreateCoachSkillFrame(builder, time, builder.CreateString(skillId), isTrigger == true,
                                                     layers)
    end))
end

function Records.team(side, time, isManualOperateEnded)
    DataProvider[side .. "TeamEnqueue"](record("TeamFrame", function(TeamFrame)
        return TeamFrame.CreateTeamFrame(builder, time, isManualOperateEnded)
    end))
end

function Records.notice(time, isResetMatch, delay)
    DataProvider.MatchNoticeEnqueue(record("MatchNotice", function(MatchNotice)
        return MatchNotice.CreateMatchNotice(builder, time, isResetMatch, delay)
    end))
end

-- `states` has a QuestConditionState for each of the match's conditions. `athletes` gives, for each of the user's
-- athletes on the pitch, his id (`ids`) and whether a condition that targets him is still open (`uncompleted`);
-- without it no athlete is named.
function Records.questProgress(time, states, athletes)
    local QuestConditionsFrame = clr.ActionLayer.QuestConditionsFrame
    local frame = QuestConditionsFrame()
    frame.Time = time
    frame.States = clr.array(states, clr.ActionLayer.QuestConditionState)
    if athletes then
        frame.PlayerAthleteIds = clr.array(athletes.ids, clr.System.Int32)
        frame.PlayerQuestConditionCompletionStates = clr.array(athletes.uncompleted, clr.System.Boolean)
    else
        frame.PlayerAthleteIds = clr.array({}, clr.System.Int32)
        frame.PlayerQuestConditionCompletionStates = clr.array({}, clr.System.Boolean)
    end
    DataProvider.QuestConditionsEnqueue(frame)
end

return Records
