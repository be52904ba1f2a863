-- The sample's cup match: a short first half that ends level, then a penalty shoot-out at the north goal (y 55).
-- The user's side kicks first; the kicks of each round alternate, and the fourth round's second kick decides it.
local Records = require("vesper.coregame.Records")

local ShootOut = {}

-- Kickers by round, and whether each kick goes in: the user's side, then the opponents.
local kicks = {
    {9, true, 20, true}, {8, true, 19, false}, {7, true, 18, true}, {6, true, 17, false}, {5, true, 16, true},
}

-- The takers of all eleven rounds, as the bridge wants them before the shoot-out is announced: the five kickers of
-- each side, then the rest of its outfield players in the sudden-death order.
local function takers(match)
    local DataProvider = clr.CoreGame.DataProvider
    for side, arrayName in ipairs({"playerPenaltyShootOutIds", "opponentPenaltyShootOutIds"}) do
        local slots, taken = {}, {}
        for _, row in ipairs(kicks) do
            local slot = row[2 * side - 1]
            slots[#slots + 1], taken[slot] = slot, true
        end
        local first = (side - 1) * 11
        for slot = first + 10, first, -1 do
            if #slots < 11 and not taken[slot] then
                slots[#slots + 1] = slot
            end
        end
        for round, slot in ipairs(slots) do
            DataProvider[arrayName][round - 1] = match.athleteIds[slot + 1]
        end
    end
end

-- The marks of the kicks so far: the user's five rounds, then the opponents' five.
local function marks(results)
    local Score = clr.CoreGame.Entity.PenaltyShootOutScore
    local vector = {}
    for side = 1, 2 do
        for round = 1, 5 do
            local result = results[side][round]
            vector[#vector + 1] = result == nil and Score.Idle or (result and Score.Goal or Score.Miss)
        end
    end
    return vector
end

local function gather(match)
    for slot = 0, 21 do
        local row = slot < 11 and -2 or 2
        match:place(slot, (slot % 11 - 5) * 1.6, row)
    end
end

-- One kick: the kicker at the spot and the keeper on his line, the key frame, and the shot at play on.
local function kick(match, round, kicker, scores)
    local keeper = kicker < 11 and 11 or 0
    gather(match)
    match:place(kicker, 0, 43)
    match:place(keeper, 0, 54.5)
    match:spot(0, 44)
    match:keyFrame("PenaltyShootOutKick", {shootOutRound = round, playerShootOutScore = scores[1],
                                           opponentShootOutScore = scores[2], shootOutMarks = marks(scores.results)})
    match:settle(8)
    match.ball.holder = kicker
    local left = (round + kicker) % 2 == 0
    match:playOn({shootOutRound = round, playerShootOutScore = scores[1], opponentShootOutScore = scores[2],
                  shootOutMarks = marks(scores.results)}, kicker,
        function()
            local target = {x = left and -2.4 or 2.4, y = 55, height = 0.8}
            match:shoot(kicker, target, scores.scored and "Goal" or "Miss", 0.6)
        end)
    match:wait(2.5)
end

function ShootOut.play(match)
    match.stage = "PenaltyShootout"
    gather(match)
    takers(match)
    match:keyFrame("PenaltyShootOut")
    match:settle(6)
    local scores = {0, 0, results = {{}, {}}}
    for round, row in ipairs(kicks) do
        for side = 1, 2 do
            local kicker, scored = row[2 * side - 1], row[2 * side]
            scores.scored = scored
            kick(match, round, kicker, scores)
            scores.results[side][round] = scored
            if scored then
                scores[side] = scores[side] + 1
            end
            match.shootOutScores = {scores[1], scores[2]}
            local left = 5 - round
            if scores[1] > scores[2] + (side == 1 and left + 1 or left) or scores[2] > scores[1] + left then
                return scores
            end
        end
    end
    return scores
end

-- A first half cut short, level, and the shoot-out.
function ShootOut.plays(opening, keepBall, chain)
    return {
        opening,
        function(match) keepBall(match, 25, chain) end,
        ShootOut.play,
    }
end

return ShootOut
