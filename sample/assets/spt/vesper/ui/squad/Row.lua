-- A row of the list, which shows one player after another as it is recycled.
local Row = require("ui.common.Screen").extend()

function Row:start()
    self.___ex.button.onClick:AddListener(function() self.squad:showPlayer(self.player) end)
end

function Row:SetScrollInitializer(squad)
    self.squad = squad
end

function Row:OnIndexChanged(index)
    self.player = self.squad.players[index]
    self.___ex.number.text = tostring(self.player.number)
    self.___ex.name.text = self.player.name
    self.___ex.rating.text = tostring(self.player.rating)
end

return Row
