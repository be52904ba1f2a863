-- Starts a match at once. The client has the scripts load its loading scene through res.LoadScene.
res = {}

function res.LoadScene(path)
    CS.Quarrix.VantelFramework.ResManager.LoadScene(path)
end

-- The match reads the quality level, which must be set before.
CS.QualityManager.SetLevel("high")

local description = require("data.SampleMatch").describe()
description.baseInfo.isAuto = 1
CS.MatchLoader.StartMatch(description, false)
