-- The match interface's own script, on the interface's root. It answers what the interface asks the scripts:
-- the statistics of each key frame, the match tips and dialogs, and, through the global table ___matchUI, the end
-- of the match, the continue and retry buttons and whether a failed stage may be tried again.
local SampleMatch = require("data.SampleMatch")

local MatchHud = require("ui.common.Screen").extend()

local function model()
    return CS.CoreGame.UI.Models.MatchInfoModel.GetInstance()
end

local function root()
    return CS.CoreGame.UI.Views.FightMenuManager.GetInstance()
end

-- One side's statistics with its score, keeping the key events that the model already holds.
local function sideStatistics(team, score, shootOutScore)
    local statistics = SampleMatch.statistics(score, shootOutScore)
    if team and team.Stats and team.Stats.KeyEventsTable then
        statistics.event = team.Stats.KeyEventsTable
    end
    return statistics
end

-- The interface asks this while it starts, so the global table is there before the interface's root reads it.
function MatchHud:ctor()
    ___matchUI = self
    -- In the training camp a stroke that misses the guiding hand shows the hint of the step in progress.
    vesper.hotfix(CS.CoreGame.UI.Views.FightMenuManager, "OnFailToObeyHandInstructionInTrainingCamp", function(hud)
        if hud.trainingCampMatchView then
            hud.trainingCampMatchView:ShowTipsOnFailToObeyHandInstruction()
        end
    end)
end

-- The scores of each key frame into the model.
function MatchHud:UpdateStatisticsData(frame)
    local info = frame and frame.MatchInfo
    local match = model()
    if not info or not match then
        return
    end
    match.PlayerTeam:UpdateStatisticsData(sideStatistics(match.PlayerTeam, info.PlayerScore, info.PlayerShootOutScore))
    match.OpponentTeam:UpdateStatisticsData(
        sideStatistics(match.OpponentTeam, info.OpponentScore, info.OpponentShootOutScore))
end

function MatchHud:onShowMatchTips()
    self.showsTips = true
end

function MatchHud:onHideMatchTips()
    self.showsTips = false
end

function MatchHud:ShowDialogByTranslateKey(key)
    GLogInfo("Dialog: " .. CS.transstr({ key }))
end

function MatchHud:ShowDialogByLanguageKey(key)
    GLogInfo("Dialog: " .. CS.transstr({ key }))
end

-- The sample keeps no pictures, so it never asks for the gallery.
function MatchHud:CheckAndRequestGalleryAuthorization(callback)
    return false
end

-- The results are the model's own: a skipped match's rest is in the statistics before the settlement shows.
function MatchHud:onGameOver()
    local match = model()
    if match then
        local player, opponent = match.PlayerTeam.Stats, match.OpponentTeam.Stats
        match:SetMatchResultData({
            statistics = {
                player = sideStatistics(match.PlayerTeam, player.Score, player.PenaltyScore),
                opponent = sideStatistics(match.OpponentTeam, opponent.Score, opponent.PenaltyScore),
            },
        })
    end
    if root() then
        root():ShowMatchOverData()
        MatchHud.showBestPlayer(root().matchDataPanel)
    end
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
    end
end

return MatchHud
