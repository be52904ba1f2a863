-- The squad screen, which is also the data source of its list. The card shows the chosen player's figure in the
-- club's kit, drawn by the card stage's camera into the texture that the card's screen shows.
local Players = require("ui.squad.Players")
local CardModels = require("data.CardModel")
local Kits = require("data.HomeShirt")

local ResManager = CS.Quarrix.VantelFramework.ResManager
local SceneObject = CS.Engine.SceneObject
local models = "Assets/QuarrixRes/Game/Models/Players/"

local Squad = require("ui.common.Screen").extend()

local function label(component, key)
    component:GetComponent(typeof(CS.Engine.UI.Text)).text = CS.transstr({ key })
end

-- The figure on the card stage, standing in its idle loop and facing the stage's camera.
local function makeCardModel()
    local stage = SceneObject.Find("CardStage")
    local figure = CS.Engine.EngineObject.Instantiate(ResManager.LoadRes(models .. "Athlete/Athlete.glb",
        typeof(SceneObject)))
    figure.name = "CardModel"
    figure.transform:SetParent(stage.transform, false)
    figure.transform:Find("shadow").sceneObject:SetActive(false)
    local animator = figure:AddComponent(typeof(CS.Engine.Animator))
    animator.runtimeAnimatorController = ResManager.LoadRes(models .. "predict_and_run_d_ac.controller",
        typeof(CS.Engine.RuntimeAnimatorController))
    local body = figure.transform:Find("body"):GetComponent(typeof(CS.Engine.SkinnedMeshRenderer))
    -- Copies of its own: the builders texture the card's skin and kit in place.
    body.materials = body.materials
    return figure:AddComponent(typeof(CS.CardModelUIPlayerBuilder)), body
end

function Squad:start()
    self.cardModel, self.cardBody = makeCardModel()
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
    local first = not self.cardDressed
    CS.CardModelUIPlayerBuilder.LoadPlayerModelUI(self.cardModel, CardModels[player.model], first)
    CS.CardModelUIPlayerBuilder.LoadPlayerShirtUI(Kits.CorvaneHome, "Corvane", self.cardBody, first)
    self.cardDressed = true
    ex.link.text = CS.transstr({ "squad_profile", "https://example.com/players/" .. player.number })
end

function Squad:GetCellPrefabPaths()
    return { "Assets/QuarrixRes/Game/UI/Squad/Row.prefab" }
end

function Squad:GetCellCount()
    return #self.players
end

return Squad
