-- The reward at the end of the training camp's stage row. The overlay calls "InitView" once it has placed the box.
local TrainingRewardBox = require("ui.common.Screen").extend()

function TrainingRewardBox:InitView(cardId, posInfo)
    self.cardId = cardId
    self.___ex.label.text = CS.transstr({ "training_reward" })
    self.___cs.transform.anchoredPosition = posInfo
end

return TrainingRewardBox
