-- The match screen. The scene's CoreGameEntry starts the simulation, and the match interface that this screen makes
-- opens the match and releases its waits; this screen answers the key moments that no panel answers.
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
-- QX_SAMPLE_RETRY=<minute> plays the match again in place, once, as its retry button would, when the clock first
-- reaches that minute in play; the screen then says what the retried match's clock read over its first real seconds, for
-- runs that nobody watches.
local retryMinute = tonumber(os.getenv("QX_SAMPLE_RETRY") or "")
local retryWatchSeconds = 3
-- ManualOperateType.Shoot, ManualOperateType.Auto and ManualDefenseOperateType.Steal.
local shoot, auto, steal = 3, 0, 0

local Match = require("ui.common.Screen").extend()

-- The match interface is made while the scene wakes, so that it is there when the hub starts.
function Match:ctor()
    CS.PrefabCache.Load()
    if CS.PrefabCache.FightMenu then
        CS.Engine.EngineObject.Instantiate(CS.PrefabCache.FightMenu)
    end
    -- The ball owner's ground marker stands on the pitch, in the scene's world-space canvas.
    local hud = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local pitchCanvas = CS.Engine.SceneObject.Find("ManualOperateWorldCanvas")
    if hud and pitchCanvas then
        hud.manualOperateWorldCanvasObject = pitchCanvas
        hud.manualOperateWorldCanvas = pitchCanvas:GetComponent(typeof(CS.Engine.Canvas))
        -- The goal probability floats beside the shooter, in the same canvas.
        if hud.shootFloatPanelObj then
            hud.shootFloatPanelObj.transform:SetParent(pitchCanvas.transform, false)
        end
    end
    -- The chosen tactic's arrows lie on the pitch.
    local arrows = CS.Engine.SceneObject.Find("TacticsArrows")
    if hud and arrows then
        hud.tacticsArrow = arrows:GetComponent(typeof(CS.CoreGame.UI.Views.TacticsStadiumArrowView))
    end
end

-- The scene keeps these two small in the top right corner, where the interface draws nothing in play: its bar of
-- buttons at the foot of the screen and the panels above it stay clear.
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

-- The match clock has reached the time at which the simulation began to wait; without a clock it has.
local function clockReached(operation)
    local due = tonumber(operation:match('"time":(%-?[%d%.eE+%-]+)'))
    local clock = CS.TimeLine.Exists() and CS.TimeLine.GetInstance()
    return not (clock and due) or clock:TLMatchTime() >= due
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

-- One wait at a time, known by its text: a choice once the host opened it. The match interface releases the
-- others; one that it has not released after a while is released here, with a warning.
function Match:answer()
    local operation = DataProvider.operationJson
    if DataProvider.isRunning or operation == "" or operation == self.answered then
        return
    end
    if self.waiting ~= operation then
        self.waiting, self.since, self.openedAt = operation, Time.unscaledTime, nil
        self.reachedAt = nil
    end
    local kind = operation:match('"kind":"(%a+)"')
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
        -- has then started. Once armed, the gesture answers, by a stroke or its time-out. The same shooter may have
        -- shot before, as in a training scene played again, so the clock must have reached the wait too.
        local slot = tonumber(operation:match('"slot":(%d+)'))
        if armed() then
            self.armedFor = operation
        end
        if self.armedFor == operation or CS.TeamStateManager.GetInstance().Shooter ~= slot or
            not clockReached(operation) then
            return
        end
        self.reachedAt = self.reachedAt or Time.unscaledTime
        if Time.unscaledTime - self.reachedAt >= unarmedSeconds then
            self.answered = operation
            GLogWarning("Nothing armed the drawn " .. kind .. "; the match screen releases it.")
            DataProvider.Continue()
        end
    else
        -- The interface releases these when the match clock reaches them, and the simulation may be far ahead of
        -- it: releasing one early would let the simulation pass its next wait at once as well.
        -- A shot of the user's that the interface has armed is answered by the gesture.
        if armed() then
            self.armedFor = operation
        end
        if self.armedFor == operation then
            return
        end
        if clockReached(operation) then
            self.reachedAt = self.reachedAt or Time.unscaledTime
        end
        if not self.reachedAt or Time.unscaledTime - self.reachedAt < unopenedSeconds then
            return
        end
        self.answered = operation
        GLogWarning("Nothing released the simulation's wait for " .. tostring(kind) .. "; the match screen does.")
        DataProvider.Continue()
    end
end

-- At the final whistle the settlement's own continue, retry and exit take over from this screen's buttons; a match
-- skipped or given up has its settlement without one.
function Match:handOverToSettlement()
    if self.handedOver then
        return
    end
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local model = CS.CoreGame.UI.Models.MatchInfoModel.GetInstance()
    local ended = root and (root.isGameOver or (model and (model.IsSkipMatch or model.IsGiveUpMatch)))
    if ended and root.matchDataPanel then
        self.handedOver = true
        self.___ex.buttons.sceneObject:SetActive(false)
    end
end

-- The title that the settlement shows: the normal one, or a quest stage's, won or lost; nil while none is up.
local function shownTitle(panel)
    local candidates = {panel.normalSettle and panel.normalSettle.title, panel.questMatchTitleView,
                        panel.questMatchFailedTitleView}
    for _, title in ipairs(candidates) do
        if title and title.sceneObject.activeInHierarchy and title.playerTeamName and title.leftScore and
            title.rightScore and title.opponentTeamName then
            return title
        end
    end
    return nil
end

-- A quest stage's result line and its conditions, each as "<title> | <progress>"; nil outside a quest's result.
local function questResult(panel)
    local view = panel.questResultView
    if not (panel.QuestResultPanel and panel.QuestResultPanel.activeInHierarchy and view) then
        return nil
    end
    local result = view.success and view.success.sceneObject.activeInHierarchy and view.success or view.fail
    local text = result and result.ResultText and result.ResultText:GetComponent(typeof(CS.Engine.UI.Text))
    local rows = {}
    local list = panel.QuestConditions and panel.QuestConditions.transform
    for i = 0, (list and list.childCount or 0) - 1 do
        local row = list:GetChild(i):GetComponent(typeof(CS.CoreGame.UI.Views.SettlementQuestConditionView))
        local progress = row and row.conditionText and row.conditionText:GetComponent(typeof(CS.Engine.UI.Text))
        if row and row.sceneObject.activeSelf and row.conditionTitle and progress then
            table.insert(rows, row.conditionTitle.text .. " | " .. progress.text)
        end
    end
    return (text and text.text or ""), rows
end

-- Says every text that the match interface shows at the moment, for whoever reads the log: one line, the texts
-- between " | ", each on one line of its own.
local function reportTexts(root, moment)
    local texts = {}
    local shown = root.transform:GetComponentsInChildren(typeof(CS.Engine.UI.Text), false)
    for i = 0, shown.Length - 1 do
        local text = shown[i].text
        if text and text ~= "" then
            table.insert(texts, (text:gsub("%s*\n%s*", " ")))
        end
    end
    print(("The screen shows at %s: %s"):format(moment, table.concat(texts, " | ")))
end

-- The statistics rows of a panel, each as "<row> <user's text> <opponent's text>".
local function reportFigures(datas, where)
    if not datas then
        return
    end
    local rows = {}
    for _, row in ipairs({{"shots", "shootDataView"}, {"possession", "controlDataView"}, {"steals", "stealDataView"},
                          {"interceptions", "interceptDataView"}, {"fouls", "foulDataView"},
                          {"corners", "cornerDataView"}, {"passing", "passDataView"}}) do
        local view = datas[row[2]]
        if view then
            table.insert(rows, ("%s %s %s"):format(row[1], view.playerText, view.opponentText))
        end
    end
    print(("The %s's figures are %s"):format(where, table.concat(rows, "; ")))
end

-- Says once what the half-time panel shows, once its rows have started and show their figures.
function Match:reportHalfTimeTexts()
    if not self.halfTextsDue or Time.unscaledTime < self.halfTextsDue then
        return
    end
    self.halfTextsDue = nil
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local half = root and root.matchDataPanel and root.matchDataPanel.halfDataPanel
    if half and half.sceneObject.activeInHierarchy then
        reportTexts(root, "half time")
        reportFigures(half.datas, "half-time panel")
    end
end

-- Says once what the goal's replay shows, half a second into it.
function Match:reportReplay()
    if self.replayReported then
        return
    end
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local bar = root and root.scoreBarGoal
    if not (bar and bar.recordInfo and bar.recordInfo.activeInHierarchy) then
        self.replaySeen = nil
        return
    end
    self.replaySeen = self.replaySeen or Time.unscaledTime
    if Time.unscaledTime - self.replaySeen >= 0.5 then
        self.replayReported = true
        reportTexts(root, "the goal's replay")
    end
end

-- Says once what the settlement's title shows, a second after it opened, for whoever reads the log; after a quest
-- stage also its result and conditions.
function Match:reportSettlement()
    if self.settlementReported or not self.handedOver then
        return
    end
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local panel = root and root.matchDataPanel
    local title = panel and shownTitle(panel)
    if not title then
        return
    end
    self.settlementSeen = self.settlementSeen or Time.unscaledTime
    if Time.unscaledTime - self.settlementSeen < 1 then
        return
    end
    self.settlementReported = true
    reportTexts(root, "the settlement")
    local shown = panel.normalSettle and panel.normalSettle.sceneObject.activeInHierarchy and panel.normalSettle.datas
    reportFigures(shown and shown.datas, "settlement")
    print(("The settlement shows %s %s : %s %s"):format(title.playerTeamName.text, title.leftScore.text,
        title.rightScore.text, title.opponentTeamName.text))
    -- QX_SAMPLE_HIGHLIGHTS=1 then plays the match's highlights, as its button would, for runs that nobody watches.
    if os.getenv("QX_SAMPLE_HIGHLIGHTS") == "1" and panel.btnHighlights and
        panel.btnHighlights.sceneObject.activeInHierarchy then
        panel.btnHighlights.onClick:Invoke()
    end
    local result, rows = questResult(panel)
    if result then
        print(("The quest result shows %s: %s"):format(result, table.concat(rows, "; ")))
    end
end

-- Says once what the half-time panel's title shows, for whoever reads the log.
function Match:reportHalfTime()
    if self.halfTimeReported then
        return
    end
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local panel = root and root.matchDataPanel
    local half = panel and panel.halfDataPanel
    local title = half and half.sceneObject.activeInHierarchy and half.title
    if not (title and title.playerTeamName and title.leftScore and title.rightScore and title.opponentTeamName) then
        return
    end
    self.halfTimeReported = true
    -- Its texts are said once its rows have shown their figures.
    self.halfTextsDue = Time.unscaledTime + 0.3
    print(("The half-time panel shows %s %s : %s %s"):format(title.playerTeamName.text, title.leftScore.text,
        title.rightScore.text, title.opponentTeamName.text))
end

-- The retry that QX_SAMPLE_RETRY asks for, and what the score panel reads while the retried match opens.
function Match:retryOnce()
    local root = CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
    local score = root and root.teamScoreComponent
    local clock = CS.TimeLine.Exists() and CS.TimeLine.GetInstance()
    if not (retryMinute and score and score.time and clock) or self.retryReported then
        return
    end
    if not self.retriedAt then
        if clock:TLMatchTime() * 30 / 60 >= retryMinute and score.sceneObject.activeInHierarchy then
            self.retriedAt = clock:TLMatchTime()
            print(("The match is played again at %s"):format(score.time.text))
            -- The retried match asks the same waits again, and has a half time of its own.
            self.answered, self.waiting, self.armedFor, self.halfTimeReported = nil, nil, nil, nil
            self:retry()
        end
        return
    end
    -- The new match's clock starts again from nought.
    if not self.readings then
        if clock:TLMatchTime() < self.retriedAt / 2 then
            self.readings, self.addedTimeShown, self.watchedSince = {}, false, Time.unscaledTime
        end
        return
    end
    if score.sceneObject.activeInHierarchy then
        local text = score.time.text
        if self.readings[#self.readings] ~= text then
            table.insert(self.readings, text)
        end
        self.addedTimeShown = self.addedTimeShown or (score.addTimeBar ~= nil and score.addTimeBar.activeSelf)
    end
    if Time.unscaledTime - self.watchedSince >= retryWatchSeconds then
        self.retryReported = true
        print(("After the retry the clock reads %s; the added time %s; the event minute %s"):format(
            table.concat(self.readings, ", "), self.addedTimeShown and "shows" or "is hidden", root.CurrentMatchTime))
    end
end

function Match:update()
    self:answer()
    self:retryOnce()
    self:reportHalfTime()
    self:reportHalfTimeTexts()
    self:reportReplay()
    self:handOverToSettlement()
    self:reportSettlement()
end

return Match
