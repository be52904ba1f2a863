-- Runs once the scripts and resources are up to date.
local ResManager = CS.Quarrix.VantelFramework.ResManager

CS.QualityManager.SetLevel("high")
require("ui.common.EventPump").install()
ResManager.LoadScene("Assets/QuarrixRes/Game/Scenes/Menu.vantel")
print("The sample has started.")
