-- Shows how far the simulation has got. The scene's CoreGameEntry starts it.
local Controller = CS.CoreGame.CoreGameController

local Match = require("ui.common.Screen").extend()

function Match:start()
    self:addButton("match_play_on", function() CS.CoreGame.DataProvider.Continue() end)
    self:addButton("match_leave", self.leave)
end

-- The next match cannot start while this one's worker lives, so the menu waits for its end.
function Match:leave()
    Controller.Stop()
    self.isLeaving = true
end

function Match:update()
    self.___ex.progress.text = CS.transstr({ "match_progress", ("%.1f"):format(CS.CoreGame.DataProvider.latestTime) })
    if self.isLeaving and not Controller.IsAlive() then
        self.isLeaving = false
        res.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel")
    end
end

return Match
