-- The derby, in place of the sample's plays: a goal in each half. The match clock shows half a minute for each second
-- of the simulation's time, so a half lasts 90 s. Slots 0 to 10 are the user's team (keeper 0), attacking the goal at
-- y 55; 11 to 21 the opponents (keeper 11).
local Match = require("vesper.coregame.Moves")
local Records = require("vesper.coregame.Records")

local Passage = {}

local halfSeconds = 90

-- Everybody goes back to his place, and `taker` plays the ball to `receiver` from the centre spot.
local function kickOff(match, event, stage, taker, receiver)
    match.stage = stage
    for slot = 0, 21 do
        match:place(slot, match.athletes[slot].base.x, match.athletes[slot].base.y)
    end
    match:spot(0, 0)
    match:place(taker, 0, taker < 11 and -0.6 or 0.6)
    match:keyFrame(event)
    match:settle(5)
    match.ball.holder = taker
    local arrival
    match:playOn({}, taker, function()
        arrival = match:pass(taker, receiver, 1.0)
    end)
    match:waitUntil(arrival + 0.3)
end

-- Passes along `chain`, each link {receiver, flight seconds}, with a short pause after each catch.
local function passes(match, chain)
    local from = match.ball.holder
    for _, link in ipairs(chain) do
        match:waitUntil(match:pass(from, link[1], link[2]))
        match:wait(0.5)
        from = link[1]
    end
end

-- `scorer` shoots low into the corner of the goal at `y`, and his team celebrates.
local function score(match, scorer, x, y)
    local net = y > 0 and 56.6 or -56.6
    match:shoot(scorer, {x = x, y = y, height = 0.5}, "Goal", 0.7)
    match:goal(scorer, {x = x, y = net})
    match:wait(3)
end

-- Keeps the ball moving round `chain` until `untilTime`.
local function keepBall(match, untilTime, chain)
    while match.time < untilTime - 4 do
        for _, receiver in ipairs(chain) do
            if receiver ~= match.ball.holder and match.time < untilTime - 4 then
                passes(match, {{receiver, 1.2}})
            end
        end
    end
    match:waitUntil(untilTime)
end

local function firstHalf(match)
    -- What the interface shows from the start: both teams' frames, no notice and no quest.
    Records.team("Player", match.time, false)
    Records.team("Opponent", match.time, false)
    Records.notice(match.time, false, 0)
    Records.questProgress(match.time, {})
    clr.CoreGame.DataProvider.DeployedEventEnqueue(match.time)
    kickOff(match, "NontimedKickOff", "FirstHalf", 1, 4)
    passes(match, {{6, 1.2}, {5, 1.0}})
    match:dribble(5, 8, 30, 2.5)
    match:waitUntil(match:pass(5, 1, 1.0, {spot = {x = 2, y = 38}}))
    score(match, 1, 2.5, 55)
    kickOff(match, "TimedKickOff", "FirstHalf", 12, 15)
    keepBall(match, halfSeconds, {16, 13, 17, 15})
end

local function secondHalf(match)
    kickOff(match, "NontimedKickOff", "SecondHalf", 12, 15)
    passes(match, {{18, 1.2}})
    match:dribble(18, -6, -32, 2.5)
    score(match, 18, -1.5, -55)
    kickOff(match, "TimedKickOff", "SecondHalf", 1, 4)
    keepBall(match, 2 * halfSeconds, {6, 5, 7, 4})
end

-- The worker's entry calls this with the match's description and the sample's options.
function Passage.play(initializer, options)
    local match = Match.new(initializer, options)
    firstHalf(match)
    secondHalf(match)
    match.stage = "GameOver"
    match:keyFrame("GameOver")
    match:step()
    return match
end

return Passage
