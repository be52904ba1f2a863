-- A page of the presentation before kick-off: a team's eleven, each with his number, as the team's table gives them.
local LineUp = require("ui.common.Screen").extend()

local cards = { require("data.Card"), require("data.NPCCard") }
local translation = require("data.Translation")

-- The name that the match shows for a card, or the card's id when no list knows it.
local function displayName(cid)
    for _, list in ipairs(cards) do
        local card = list[cid]
        if card then
            return translation[card.t_name] or card.name
        end
    end
    return tostring(cid)
end

function LineUp:InitView(teamInfo)
    local lines = {}
    for _, athlete in ipairs(teamInfo and teamInfo.athletes or {}) do
        -- A role of 0 is a place on the bench.
        if athlete.role and athlete.role ~= 0 then
            lines[#lines + 1] = athlete.number .. "   " .. displayName(athlete.cid)
        end
    end
    self.___ex.names.text = table.concat(lines, "\n")
end

return LineUp
