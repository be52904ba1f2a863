-- The match screen. The scene's CoreGameEntry starts the simulation; this screen opens the match once the hub has
-- started, and answers each wait of the simulation as its operationJson describes it.
local Controller = CS.CoreGame.CoreGameController
local DataProvider = CS.CoreGame.DataProvider
local Time = CS.Engine.Time

-- How long a choice stays open before this screen makes it, how long the match clock may pass a choice's time before
-- this screen stops waiting for the host to open it, and how long any other wait may last.
local answerSeconds = 1
local lateClockSeconds = 1
local unopenedSeconds = 5
-- How long a drawn shot or save may stay unarmed once the clock has reached it.
local unarmedSeconds = 3
-- ManualOperateType.Shoot, ManualOperateType.Auto and ManualDefenseOperateType.Steal.
local shoot, auto, steal = 3, 0, 0

local Match = require("ui.common.Screen").extend()

function Match:start()
    CS.PrefabCache.Load()
    self:addButton("match_retry", self.retry)
    self:addButton("match_leave", self.leave)
end

-- The next match cannot start while this one's worker lives, so both wait for its end.
function Match:leave()
    Controller.Stop()
    self.after = function() res.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel") end
end

function Match:retry()
    Controller.Stop()
    self.after = function() CS.MatchLoader.StartMatch(require("data.SampleMatch").describe(), false) end
end

local function hub()
    return CS.GameHub.GetInstance()
end

-- The match interface's own panels take the choices that they open.
local function hasChoicePanels()
    return CS.CoreGame.UI.Views.FightMenuManager.GetInstance() ~= nil
end

-- The host has opened the choice that the simulation waits for.
local function opened(kind)
    if kind == "ManualOperate" then
        return CS.ManualOperationProcessor.GetInstance().ManualOperateAthleteId ~= -1
    end
    return CS.ManualDefenseOperationProcessor.GetInstance().ManualOperateAthleteOnfieldId ~= -1
end

local function choose(kind)
    if kind == "ManualOperate" then
        CS.ManualOperationProcessor.GetInstance():OnManualOperateFingerUp(shoot, 0, 0, 0, 0)
    else
        CS.ManualDefenseOperationProcessor.GetInstance():OnManualDefenseOperateEnd(steal)
    end
end

-- Without a presentation that opens it, the simulation makes the choice itself.
local function chooseForTheSimulation(kind)
    local input = CS.EmulatorInput.GetInstance()
    if kind == "ManualOperate" then
        input:SetManualOperateType(auto)
    else
        input:SetManualDefenseOperateType(4)
    end
    GLogWarning("No choice was opened for " .. kind .. "; the simulation chooses.")
    DataProvider.Continue()
end

-- The match interface has armed the drawn shot or save that the simulation waits for.
local function armed()
    local hud = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    return hud ~= nil and hud.fingerTest ~= nil and hud.fingerTest.touchable
end

-- The simulation runs up to ten clock seconds ahead, so a choice is only overdue once the match clock has passed the
-- time at which it was asked for; without a clock the real time since the wait began counts.
local function choiceOverdue(operation, since)
    local due = tonumber(operation:match('"time":(%-?[%d%.eE+%-]+)'))
    local clock = CS.TimeLine.Exists() and CS.TimeLine.GetInstance()
    if clock and due then
        return clock:TLMatchTime() >= due + lateClockSeconds
    end
    return Time.unscaledTime - since >= unopenedSeconds
end

-- One wait at a time, known by its text: a choice once the host opened it, any other but the last by the hub.
function Match:answer()
    local operation = DataProvider.operationJson
    if DataProvider.isRunning or operation == "" or operation == self.answered then
        return
    end
    if self.waiting ~= operation then
        self.waiting, self.since, self.openedAt, self.asked = operation, Time.unscaledTime, nil, false
        self.reachedAt = nil
    end
    local kind = operation:match('"kind":"(%a+)"')
    local overdue = Time.unscaledTime - self.since >= unopenedSeconds
    if kind == "GameOver" then
        return
    elseif kind == "ManualOperate" or kind == "ManualDefenseOperate" then
        if opened(kind) and hasChoicePanels() then
            return
        elseif opened(kind) then
            self.openedAt = self.openedAt or Time.unscaledTime
            if Time.unscaledTime - self.openedAt >= answerSeconds then
                self.answered = operation
                choose(kind)
            end
        elseif choiceOverdue(operation, self.since) then
            self.answered = operation
            chooseForTheSimulation(kind)
        end
    elseif kind == "TouchShoot" or kind == "SaveOperation" then
        -- The interface arms the finger once the clock reaches the shot, which may be 10 s away: the shooter's shot
        -- has then started. Once armed, the gesture answers, by a stroke or its time-out.
        local slot = tonumber(operation:match('"slot":(%d+)'))
        if armed() then
            self.armedFor = operation
        end
        if self.armedFor == operation or CS.TeamStateManager.GetInstance().Shooter ~= slot then
            return
        end
        self.reachedAt = self.reachedAt or Time.unscaledTime
        if Time.unscaledTime - self.reachedAt >= unarmedSeconds then
            self.answered = operation
            GLogWarning("Nothing armed the drawn " .. kind .. "; the match screen releases it.")
            DataProvider.Continue()
        end
    elseif not self.asked and hub() then
        self.asked = true
        hub().gameEvent:ResumeDataProvider()
    elseif overdue then
        self.answered = operation
        GLogWarning("Nothing released the simulation's wait for " .. tostring(kind) .. "; the match screen does.")
        DataProvider.Continue()
    end
end

-- Until the interface does it, play resumes here after a later-stage kick-off and after the first shoot-out kick,
-- once the clock has been held for 2 s with no cut-scene or replay on.
function Match:releaseHeldClock()
    local director = CS.DeadBallTimeManager.GetInstance()
    local clock = CS.TimeLine.Exists() and CS.TimeLine.GetInstance()
    local held = director and clock and clock:IsPausing() and clock:FreezeCounter() > 0 and not director.isExecuting
        and director:QueuedSceneCount() == 0 and not CS.PlaybackCenter.GetInstance():InPlaybackMode()
    if held then
        local event, stage = director.currentMatchFrame.MatchEvent, director.matchStage
        local Events = CS.CoreGame.Entity.MatchEventType
        held = (event == Events.NontimedKickOff and stage ~= CS.CoreGame.Entity.MatchStage.FirstHalf
            and stage ~= CS.CoreGame.Entity.MatchStage.None) or event == Events.PenaltyShootOutKick
    end
    if not held then
        self.heldSince = nil
        return
    end
    self.heldSince = self.heldSince or Time.unscaledTime
    if Time.unscaledTime - self.heldSince >= 2 then
        self.heldSince = nil
        director:TryToSkipDeadBallTimeScene(0)
        hub():SetSkipSignal(0)
    end
end

function Match:update()
    self.___ex.progress.text = CS.transstr({ "match_progress", ("%.1f"):format(DataProvider.latestTime) })
    -- The match opens once the hub has started, and again after each retry puts it back in its opening.
    local current = hub()
    if current and self.hubSeen and current.isOpening and not self.isOpened then
        self.isOpened = true
        current:MatchOpening()
    elseif current and not current.isOpening then
        self.isOpened = false
    end
    self.hubSeen = hub() ~= nil
    self:answer()
    if self.hubSeen then
        self:releaseHeldClock()
    end
    if self.after and not Controller.IsAlive() then
        local after = self.after
        self.after = nil
        CS.MatchAnimatorCtrl.GetInstance():End()
        after()
    end
end

return Match
