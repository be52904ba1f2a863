-- The derby's description: the sample's two squads, renamed, at a ground of their own on a snowy day.
local SampleMatch = require("data.SampleMatch")

local Derby = {}

function Derby.describe()
    local description = SampleMatch.describe()
    local info = description.baseInfo
    info.stadiumName = "Quayside Ground"
    info.weather, info.weatherTech = "Snow", "Snow"
    -- Nobody is asked to choose: the key moments take their automatic answer.
    info.isAuto = 1
    description.player.teamName = "Quayside Albion"
    description.opponent.teamName = "Northpier Rovers"
    return description
end

return Derby
