-- The training camp's match before the client adds its scenes, reward and base table: the friendly's two squads.
local description = require("data.SampleMatch").describe()
description.baseInfo.matchTypeDesc = "match_training"
return description
