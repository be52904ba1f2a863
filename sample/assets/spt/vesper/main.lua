-- Runs once the scripts and resources are up to date.
local ResManager = CS.Quarrix.VantelFramework.ResManager

-- The client loads the match's loading scene through this.
res = {}

function res.LoadScene(path)
    ResManager.LoadScene(path)
end

CS.QualityManager.SetLevel("high")
require("ui.common.EventPump").install()
res.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel")
print("The sample has started.")
