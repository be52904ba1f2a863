-- Runs once the scripts and resources are up to date.
local ResManager = CS.Quarrix.VantelFramework.ResManager

-- The client loads the match's loading scene through this.
res = {}

function res.LoadScene(path)
    ResManager.LoadScene(path)
end

CS.QualityManager.SetLevel("high")
require("ui.common.EventPump").install()
-- The match interface calls this once it has cleared the match scene away: the menu comes back.
function res.OnPopSceneWithoutCurrentImmediate()
    res.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel")
end

-- What the menus keep between scenes: the stage that a quest match names (the sample's other matches name none) and
-- whether the menu's music is switched on.
cache = { matchStageId = "", hasMusic = false }

function cache.getMatchStageId()
    return cache.matchStageId
end

-- Every touch leaves a mark, in every scene: the overlay keeps itself across scene loads.
local touchPoint = CS.Engine.EngineObject.Instantiate(ResManager.LoadRes("Assets/QuarrixRes/Game/UI/TouchPoint.prefab",
    typeof(CS.Engine.SceneObject)))
touchPoint.name = "TouchPoint"
res.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel")
print("The sample has started.")
