local Vector3 = CS.Engine.Vector3

local Menu = require("ui.common.Screen").extend()

function Menu:start()
    self.goals = 0
    self.___ex.title.text = CS.transstr({ "menu_title" })
    self:showScore()
    self:addButton("menu_shoot", self.shoot)
    self:addButton("menu_squad", function() res.LoadScene("Assets/QuarrixRes/Game/Scenes/Squad.vantel") end)
    self:addButton("menu_music", self.toggleMusic)
    self:addButton("menu_kick_off", self.kickOff)
    self:addButton("menu_quit", function() CS.Engine.Application.Quit(0) end)
    -- QX_SAMPLE_KICK_OFF=1 starts the match once, as the button would, for runs that nobody watches; "cup" starts the
    -- cup match, which ends in a shoot-out; "staffed" the friendly with coaches and tactics; "quest" the quest
    -- stage, "challenge" the weekly challenge, "minute60" the stage that starts at minute 60 with a score and
    -- "training" the training camp.
    local kickOff = os.getenv("QX_SAMPLE_KICK_OFF")
    local described = {cup = "describeCup", staffed = "describeStaffed", quest = "describeQuest",
                       challenge = "describeChallenge", minute60 = "describeMinute60"}
    if (kickOff == "1" or kickOff == "training" or described[kickOff]) and not Menu.kickedOff then
        Menu.kickedOff = true
        if kickOff == "training" then
            self:startTraining()
        elseif described[kickOff] then
            self:startMatch(require("data.SampleMatch")[described[kickOff]]())
        else
            self:kickOff()
        end
    end
end

function Menu:showScore()
    self.___ex.score.text = CS.transstr({ "menu_goals", self.goals })
end

function Menu:shoot()
    self.goals = self.goals + 1
    self:showScore()
    local label = self.___ex.score.transform
    CS.Tweening.Tween.KillAll(label)
    label.localScale = Vector3(1.5, 1.5, 1)
    label:TweenScale(Vector3.one, 0.4):SetEase(CS.Tweening.Ease.OutBack)
end

-- The switch holds across scenes and matches, so its state is kept with what the menus keep. A match stops the music
-- and plays it again with the list it had once it is left: switching it off drops the list too, so that it stays off.
function Menu:toggleMusic()
    cache.hasMusic = not cache.hasMusic
    if cache.hasMusic then
        CS.MusicManager.Play({ "Assets/QuarrixRes/Game/Audio/Music/Anthem.wav" })
    else
        CS.MusicManager.Stop()
        CS.MusicManager.Reset()
    end
end

function Menu:kickOff()
    self:startMatch(require("data.SampleMatch").describe())
end

-- The client builds the training camp's match from emulator.TrainingCampInitializer and the scenes named here.
function Menu:startTraining()
    CS.AudioConfig.Init()
    CS.AudienceAudioSelector.Init()
    CS.CommentarySelector.Init()
    cache.matchStageId = ""
    CS.MatchLoader.StartTrainingCampMatch("TrainingCampScenesInfo", "TrainingBase", true, 0)
end

function Menu:startMatch(description)
    -- The match's sounds read their tables from here.
    CS.AudioConfig.Init()
    CS.AudienceAudioSelector.Init()
    CS.CommentarySelector.Init()
    -- A quest stage names itself to the match interface.
    cache.matchStageId = description.baseInfo.matchType == "quest" and "stage_1_2" or ""
    CS.MatchLoader.StartMatch(description, false)
end

return Menu
