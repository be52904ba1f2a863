-- The menu in place of the sample's: its title, a button that starts the derby, and one that quits.
local Menu = require("ui.common.Screen").extend()

function Menu:start()
    self.___ex.title.text = "Harbour derby"
    self.___ex.score.text = ""
    self:addButton("menu_kick_off", self.kickOff)
    self:addButton("menu_quit", function() CS.Engine.Application.Quit(0) end)
end

function Menu:kickOff()
    -- The match's sounds read their tables from here.
    CS.AudioConfig.Init()
    CS.AudienceAudioSelector.Init()
    CS.CommentarySelector.Init()
    CS.MatchLoader.StartMatch(require("data.Derby").describe(), false)
end

return Menu
