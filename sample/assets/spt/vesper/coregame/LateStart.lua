-- A stage that starts late in the second half, with the score that the description gives: a free kick on the edge
-- of the opponents' area, which goes in, then play to the final whistle. The presentation's clock starts at 0 as
-- always; from the free kick's play on, each key frame's display offset has the interface's clock show the stage's
-- minute then.
local LateStart = {}

-- One clock second is 30 match seconds.
local clockSecondsPerMinute = 2
local fullTime = 180
-- A minute of added time, which the score panel announces when the clock reaches 90 : 00.
local addedSeconds = 2

-- The free kick: its taker and the wall.
local taker = 4
local wall = {[15] = {-1, 33}, [16] = {0, 33}, [17] = {1, 33}}

local function freeKick(match, minute)
    match:spot(0, 24)
    for slot, place in pairs({[taker] = {0, 23}, [1] = {-4, 36}, [3] = {6, 37}}) do
        match:place(slot, place[1], place[2])
    end
    for slot, place in pairs(wall) do
        match:place(slot, place[1], place[2])
    end
    match:keyFrame("PrepareSpecialStart")
    match:step()
    -- Straight after the special start the free kick shows no foul and plays no scene.
    match:keyFrame("CenterDirectFreeKick", {foulType = "Foul", foulAthlete = 15})
    match:settle(6)
    match.ball.holder = taker
    match.displayTimeOffset = match.time - minute * clockSecondsPerMinute
    match:playOn({}, taker, function()
        match:shoot(taker, {x = 2.6, y = 55, height = 1.9}, "Goal", 0.8)
    end)
    match:goal(taker, {x = 2.6, y = 56.6})
    match:wait(3)
end

-- `specialStart.startTime` of the description is the minute at which play starts, and `specialStart.player` and
-- `.opponent` the score then. `plays` of the sample's match are given: its opening records, its kick-off, and how
-- a side keeps the ball.
function LateStart.plays(initializer, openingRecords, kickOff, keepBall, chain)
    local start = initializer.baseInfo.specialStart
    return {
        function(match)
            match.stage = "SecondHalf"
            match.stoppageTime = addedSeconds
            match.playerScore, match.opponentScore = start.player or 0, start.opponent or 0
            openingRecords(match)
            freeKick(match, start.startTime)
            kickOff(match, "TimedKickOff", "SecondHalf", 12, 15)
        end,
        function(match) keepBall(match, fullTime + match.displayTimeOffset + addedSeconds, chain) end,
    }
end

return LateStart
