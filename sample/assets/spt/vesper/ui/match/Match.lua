-- The match screen. The scene's CoreGameEntry starts the simulation; this screen opens the match once the hub has
-- started, and answers each wait of the simulation as its operationJson describes it.
local Controller = CS.CoreGame.CoreGameController
local DataProvider = CS.CoreGame.DataProvider
local Time = CS.Engine.Time

-- How long a choice stays open before this screen makes it, and how long it waits for the host to open one: the
-- simulation may be 10 clock seconds ahead of the clock when it asks.
local answerSeconds = 1
local unopenedSeconds = 12
-- ManualOperateType.Shoot, ManualOperateType.Auto and ManualDefenseOperateType.Steal.
local shoot, auto, steal = 3, 0, 0

local Match = require("ui.common.Screen").extend()

-- The match interface is made while the scene wakes, so that it is there when the hub starts.
function Match:ctor()
    CS.PrefabCache.Load()
    if CS.PrefabCache.FightMenu then
        CS.Engine.EngineObject.Instantiate(CS.PrefabCache.FightMenu)
    end
end

function Match:start()
    self:addButton("match_retry", self.retry)
    self:addButton("match_leave", self.leave)
end

-- The interface leaves the scene once the worker has ended, and brings the menu back.
function Match:leave()
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    if root then
        root:ExitScene()
    end
end

-- The interface's script retries in place.
function Match:retry()
    if ___matchUI and ___matchUI.requestQuestGameRetry then
        ___matchUI:requestQuestGameRetry()
    end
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

-- One wait at a time, known by its text: a choice once the host opened it. The match interface releases the
-- others; one that it has not released after a while is released here, with a warning.
function Match:answer()
    local operation = DataProvider.operationJson
    if DataProvider.isRunning or operation == "" or operation == self.answered then
        return
    end
    if self.waiting ~= operation then
        self.waiting, self.since, self.openedAt = operation, Time.unscaledTime, nil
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
        elseif overdue then
            self.answered = operation
            chooseForTheSimulation(kind)
        end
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
end

return Match
