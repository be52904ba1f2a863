-- The squad screen, which is also the data source of its list.
local Players = require("ui.squad.Players")

local Squad = require("ui.common.Screen").extend()

local function label(component, key)
    component:GetComponent(typeof(CS.Engine.UI.Text)).text = CS.transstr({ key })
end

function Squad:start()
    local ex = self.___ex
    label(ex.title, "squad_title")
    label(ex.back, "squad_back")
    for index, ability in ipairs(Players.abilities) do
        label(ex.chart.customVectex[index - 1], "squad_" .. ability)
    end
    ex.back.onClick:AddListener(function()
        CS.Quarrix.VantelFramework.ResManager.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel")
    end)
    ex.tabs.lua:open(self)
end

function Squad:showPosition(position)
    self.players = Players.inPosition(position)
    self.___ex.list:Init()
    self:showPlayer(self.players[1])
end

function Squad:showPlayer(player)
    local ex = self.___ex
    ex.name.text = player.name
    ex.chart.abilityValues = player.abilities
    ex.chart:SetVerticesDirty()
    ex.link.text = CS.transstr({ "squad_profile", "https://example.com/players/" .. player.number })
end

function Squad:GetCellPrefabPaths()
    return { "Assets/QuarrixRes/Game/UI/Squad/Row.prefab" }
end

function Squad:GetCellCount()
    return #self.players
end

return Squad
