-- A made-up squad.
local firstNames = { "Ada", "Bruno", "Chidi", "Dara", "Emil", "Femi", "Goran" }
local lastNames = { "Alder", "Birch", "Cedar", "Hazel", "Larch", "Maple", "Olive", "Rowan", "Willow" }

local Players = {
    positions = { "defence", "midfield", "attack" },
    abilities = { "pace", "shooting", "passing", "defending", "stamina" },
    models = { "Tovik", "Halden", "Marek" },
}

local function makePlayer(number)
    local player = {
        number = number,
        name = firstNames[number % #firstNames + 1] .. " " .. lastNames[number % #lastNames + 1],
        position = Players.positions[number % #Players.positions + 1],
        -- The figure of "data.CardModel" that the card shows.
        model = Players.models[number % #Players.models + 1],
        abilities = {},
    }
    local sum = 0
    for index = 1, #Players.abilities do
        player.abilities[index] = 45 + (number * 37 + index * index * (number + 10)) % 55
        sum = sum + player.abilities[index]
    end
    player.rating = math.floor(sum / #Players.abilities)
    return player
end

-- Everybody, when there is no position.
function Players.inPosition(position)
    local found = {}
    for number = 1, 60 do
        local player = makePlayer(number)
        if not position or player.position == position then
            table.insert(found, player)
        end
    end
    return found
end

return Players
