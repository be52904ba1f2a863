-- A page of the presentation before kick-off: a team's eleven, each with his number, as the team's table gives them.
-- The numbers stand in a column of their own, aligned on their right, so that every name starts at one edge whether
-- its number has one digit or two.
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
    local numbers, names = {}, {}
    for _, athlete in ipairs(teamInfo and teamInfo.athletes or {}) do
        -- A role of 0 is a place on the bench.
        if athlete.role and athlete.role ~= 0 then
            numbers[#numbers + 1] = tostring(athlete.number)
            names[#names + 1] = displayName(athlete.cid)
        end
    end
    self.___ex.numbers.text = table.concat(numbers, "\n")
    self.___ex.names.text = table.concat(names, "\n")
end

return LineUp
