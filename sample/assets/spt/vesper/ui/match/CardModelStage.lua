-- The stage of the best-player card's model view: the athlete figure that the card's builder dresses, made when the
-- view wakes, before the card asks for the athlete. The figure faces the view's camera.
local ResManager = CS.Quarrix.VantelFramework.ResManager
local SceneObject = CS.Engine.SceneObject

local figurePath = "Assets/QuarrixRes/Game/Models/Players/Athlete/Athlete.glb"

local CardModelStage = {}

function CardModelStage:ctor()
    local show = self.___cs:GetComponent(typeof(CS.CoreGame.UI.Views.SettlementAthleteShow))
    local template = ResManager.LoadRes(figurePath, typeof(SceneObject))
    if not show or not template then
        return
    end
    local figure = CS.Engine.EngineObject.Instantiate(template, self.___ex.stage, false)
    figure.name = "CardModel"
    -- The card stands on no grass: the figure's shadow stays hidden.
    local shadow = figure.transform:Find("shadow")
    if shadow then
        shadow.sceneObject:SetActive(false)
    end
    figure:AddComponent(typeof(CS.Engine.Animator))
    show.playerBuilder = figure:AddComponent(typeof(CS.CardModelUIPlayerBuilder))
    local body = figure.transform:Find("body")
    show.skinMeshRenderer = body and body:GetComponent(typeof(CS.Engine.SkinnedMeshRenderer))
end

function CardModelStage:_onDestroy()
end

return CardModelStage
