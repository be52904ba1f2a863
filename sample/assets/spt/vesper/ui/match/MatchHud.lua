-- The match interface's own script, on the interface's root. It answers what the interface asks the scripts:
-- the statistics of each key frame, the match tips and dialogs, and, through the global table ___matchUI, the end
-- of the match, the continue and retry buttons and whether a failed stage may be tried again.
local sollic = require("sollic")

local MatchHud = require("ui.common.Screen").extend()

local function model()
    return CS.CoreGame.UI.Models.MatchInfoModel.GetInstance()
end

local function root()
    return CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
end

-- The statistics that the simulation counted up to its last key frame, under "player" and "opponent".
local counted = {}

-- Reads the counts that a key frame carries; a frame without them leaves the last ones.
local function readCounts(frame)
    local text = frame.MatchStatsJson
    if type(text) ~= "string" or text == "" then
        return
    end
    local ok, statistics = pcall(sollic.decode, text)
    if ok and type(statistics) == "table" then
        counted = statistics
    else
        GLogWarning("The simulation's statistics cannot be read: " .. tostring(statistics))
    end
end

-- One side's statistics as the simulation counted them (the last key frame's count, or `final`, the whole match's),
-- with its score: the given one, or with `final` its own. Its goals are the key events, or without them those that
-- the model already holds. Before the first count every figure is 0.
local function sideStatistics(team, side, score, shootOutScore, final)
    local statistics = {}
    for key, value in pairs((final or counted)[side] or {}) do
        statistics[key] = value
    end
    for _, key in ipairs({"shootTimes", "shootOnGoalTimes", "possession", "passing", "passTimes", "stealTimes",
                          "interceptTimes", "cornerTimes", "foulTimes", "offsideTimes"}) do
        statistics[key] = statistics[key] or 0
    end
    if final then
        score, shootOutScore = statistics.score or 0, statistics.penaltyScore
    end
    statistics.score, statistics.penaltyScore = score, shootOutScore or 0
    if type(statistics.event) ~= "table" then
        statistics.event = (team and team.Stats and team.Stats.KeyEventsTable) or {}
    end
    return statistics
end

-- The interface asks this while it starts, so the global table is there before the interface's root reads it.
function MatchHud:ctor()
    ___matchUI = self
    counted = {}
    -- In the training camp a stroke that misses the guiding hand shows the hint of the step in progress.
    vesper.hotfix(CS.CoreGame.UI.Views.FightMenuManager, "OnFailToObeyHandInstructionInTrainingCamp", function(hud)
        if hud.trainingCampMatchView then
            hud.trainingCampMatchView:ShowTipsOnFailToObeyHandInstruction()
        end
    end)
    -- A buff goes to the notices over the athlete, as the client sends it, and to the row of the state panel.
    vesper.hotfix(CS.CoreGame.UI.Views.FightMenuManager, "OnAthleteBuff", function(hud, buff)
        if hud.athleteBuffViewManager then
            hud.athleteBuffViewManager:OnAthleteBuff(buff)
        end
        if hud.statePanel and self.statePanelBuilt then
            hud.statePanel:OnAthleteBuff(buff)
        end
    end)
end

-- After the half-time panel's continue the break's banner shows a while; the interface's root hides it. Only the
-- continue brings it: a retry closes the panel too, and the match it starts has no break to announce.
local breakSeconds = 2

function MatchHud:announceBreakOnContinue()
    local hud = root()
    local half = hud and hud.matchDataPanel and hud.matchDataPanel.halfDataPanel
    if not half then
        return
    end
    half:HalfMatchContinueEvent("+", function()
        local shown = root()
        if shown and shown.matchBreak then
            shown.matchBreak:SetActive(true)
            self.breakSince = CS.Engine.Time.time
        end
    end)
end

function MatchHud:start()
    self:announceBreakOnContinue()
    self:bindTacticsSlider()
end

-- The tactics box's slider sets the attack mentality of the tactic in use.
function MatchHud:bindTacticsSlider()
    local hud = root()
    local box = hud and hud.note and hud.note.tacticsBox
    local view = box and box:GetComponent(typeof(CS.CoreGame.UI.Views.TacticsBoxView))
    local handle = box and box.transform:Find("TacticsMentality")
    local slider = handle and handle:GetComponent(typeof(CS.Engine.UI.Slider))
    if not (view and slider) then
        return
    end
    local team = model() and model().PlayerTeam
    local tactics = team and team.Tactics
    if tactics and tactics.attackMentality then
        slider:SetValueWithoutNotify(tactics.attackMentality)
    end
    view:RegisterSliderEvent(slider, function(value)
        view:ChangeAttackMentality(value)
    end)
end

-- The state panel lists both line-ups once they are known, and each key frame moves substitutes into their rows.
function MatchHud:refreshStatePanel()
    local hud = root()
    local panel = hud and hud.statePanel
    local match = model()
    if not (panel and match and match.PlayerTeam and match.OpponentTeam) then
        return
    end
    if not self.statePanelBuilt then
        self.statePanelBuilt = true
        panel:Init()
    else
        panel:UpdatePlayerState()
    end
end

-- The note that the simulation reads from the mailbox's direction index once the user has skipped the match
-- (vesper.coregame.Match says the same): it then plays the rest at once and hands over the whole match's figures.
local skippedNote = -1

local function simulationOver()
    local text = CS.CoreGame.DataProvider.operationJson or ""
    if not text:find('"GameOver"', 1, true) then
        return nil
    end
    local ok, note = pcall(sollic.decode, text)
    return ok and type(note) == "table" and note.kind == "GameOver" and note or nil
end

-- Both sides' results into the model, then the settlement shows them.
local function reportResults(statistics)
    local match = model()
    if match then
        local player, opponent = match.PlayerTeam.Stats, match.OpponentTeam.Stats
        match:SetMatchResultData({
            statistics = {
                player = sideStatistics(match.PlayerTeam, "player", player.Score, player.PenaltyScore, statistics),
                opponent = sideStatistics(match.OpponentTeam, "opponent", opponent.Score, opponent.PenaltyScore,
                                          statistics),
            },
        })
    end
    if root() then
        root():ShowMatchOverData()
        MatchHud.showBestPlayer(root().matchDataPanel)
    end
end

function MatchHud:update()
    if self.awaitsSkippedResult then
        local over = simulationOver()
        if over then
            self.awaitsSkippedResult = false
            reportResults(type(over.statistics) == "table" and over.statistics or counted)
        end
    end
    if self.breakSince and CS.Engine.Time.time - self.breakSince >= breakSeconds then
        self.breakSince = nil
        local hud = root()
        if hud then
            hud:OnMatchBreakAnimEnd()
        end
    end
end

-- The scores of each key frame into the model.
function MatchHud:UpdateStatisticsData(frame)
    local info = frame and frame.MatchInfo
    local match = model()
    if not info or not match then
        return
    end
    self:refreshStatePanel()
    readCounts(frame)
    match.PlayerTeam:UpdateStatisticsData(
        sideStatistics(match.PlayerTeam, "player", info.PlayerScore, info.PlayerShootOutScore))
    match.OpponentTeam:UpdateStatisticsData(
        sideStatistics(match.OpponentTeam, "opponent", info.OpponentScore, info.OpponentShootOutScore))
end

function MatchHud:onShowMatchTips()
    self.showsTips = true
end

function MatchHud:onHideMatchTips()
    self.showsTips = false
end

-- The interface's dialogs say their text in the match's message box, which its button closes.
local function showDialog(text)
    GLogInfo("Dialog: " .. text)
    local hud = root()
    if hud and hud.messagePanel then
        hud.messagePanel:ShowMessage(text, nil)
    end
end

-- A translate key names a text of the script's tables, a language key one of the language pack.
function MatchHud:ShowDialogByTranslateKey(key)
    showDialog(require("data.Translation")[key] or CS.transstr({ key }))
end

function MatchHud:ShowDialogByLanguageKey(key)
    showDialog(CS.transstr({ key }))
end

-- The sample keeps no pictures, so it never asks for the gallery.
function MatchHud:CheckAndRequestGalleryAuthorization(callback)
    return false
end

-- A match played to its whistle ends with the figures of its last key frame. A skipped one has its clock stopped
-- where the user left it: the settlement waits while the simulation, told of the skip and let go from any wait,
-- plays the rest, and shows the whole match once it is over.
function MatchHud:onGameOver()
    local match = model()
    if not (match and match.IsSkipMatch) then
        return reportResults(nil)
    end
    CS.EmulatorInput.GetInstance():SetManualOperateDirectionIndex(skippedNote)
    CS.CoreGame.DataProvider.Continue()
    self.awaitsSkippedResult = true
end

-- The normal settlement shows the best-player card beside it; the client leaves the card to the scripts.
function MatchHud.showBestPlayer(panel)
    if not panel or not panel.normalSettle or not panel.normalSettle.sceneObject.activeSelf then
        return
    end
    if panel.athleteModelPanel and panel.athleteView then
        panel.athleteModelPanel:SetActive(true)
        panel.athleteView:InitView()
    end
end

function MatchHud:requestQuestGameOverGoOn()
    if root() then
        root():ExitScene()
    end
end

-- The sample retries in place.
function MatchHud:requestQuestGameRetry()
    if root() then
        root():StartGameRetry()
    end
end

-- Any stage of the sample may be tried again.
function MatchHud:IsStageCanRetry(stageId)
    return true
end

function MatchHud:_onDestroy()
    if ___matchUI == self then
        ___matchUI = nil
        vesper.hotfix(CS.CoreGame.UI.Views.FightMenuManager, "OnFailToObeyHandInstructionInTrainingCamp", nil)
        vesper.hotfix(CS.CoreGame.UI.Views.FightMenuManager, "OnAthleteBuff", nil)
    end
end

return MatchHud
