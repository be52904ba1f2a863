-- The first tab shows everybody, and each of the others one position.
local Players = require("ui.squad.Players")

local Tabs = require("ui.common.Screen").extend()

function Tabs:onToggleCreated(tab, tag)
    tab.___ex.label.text = CS.transstr({ "squad_" .. (Players.positions[tag - 1] or "all") })
end

function Tabs:onTagSwitched(tag)
    self.squad:showPosition(Players.positions[tag - 1])
end

function Tabs:open(squad)
    self.squad = squad
    self.___cs:GetComponent(typeof(CS.CommonToggle)):SelectDefaultToggle(1)
end

return Tabs
