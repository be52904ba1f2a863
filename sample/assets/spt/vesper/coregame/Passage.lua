-- The sample's match, from the kick-off to the final whistle: two halves of 90 clock seconds, each with a minute of
-- added time. Each play is a small function of the match; `Passage.plays` gives their order. Slots: 0 to 10 the user's team (keeper 0), 11 to 21 the
-- opponents (keeper 11). The user's team attacks the goal at y 55.
local Match = require("vesper.coregame.Moves")
local Quest = require("vesper.coregame.Quest")
local Records = require("vesper.coregame.Records")

local Passage = {}

local halfSeconds = 90
-- The added time of each half, in clock seconds: one minute, which the score panel announces when the half's clock
-- reaches its end. The second half's key frames take the first half's added time off the clock, so that it starts
-- again from 45 : 00.
local addedSeconds = 2

-- Passes the ball along `chain` ({receiver, flight seconds, pause after the catch}, ...).
local function passes(match, chain)
    local from = match.ball.holder
    for _, link in ipairs(chain) do
        local to, seconds, spot = link[1], link[2], link[4] and {x = link[4], y = link[5]}
        match:waitUntil(match:pass(from, to, seconds, {spot = spot, passType = link.passType}))
        match:wait(link[3] or 0.5)
        from = to
    end
end

local function kickOff(match, event, stage, taker, receiver)
    match.stage = stage
    for slot = 0, 21 do
        local athlete = match.athletes[slot]
        match:place(slot, athlete.base.x, athlete.base.y)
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

local function openingRecords(match)
    for _, side in ipairs({"Player", "Opponent"}) do
        Records.team(side, match.time, false)
        Records.coachSkill(side, match.time, "Pressing", 0)
    end
    Records.notice(match.time, false, 0)
    if match.quest then
        match.quest:report(match.time, match.athleteIds)
    else
        Records.questProgress(match.time, {})
    end
end

local function opening(match)
    match.stoppageTime = addedSeconds
    openingRecords(match)
    kickOff(match, "NontimedKickOff", "FirstHalf", 1, 4)
end

-- The user's team plays the ball up to the winger, who is brought down some 33 m from the goal: a free kick in range.
local function freeKick(match)
    -- The user's coach calls for a press, which runs for its minutes; the opponents' coach rallies his side.
    Records.coachSkill("Player", match.time, "Pressing", 1, true)
    Records.coachSkill("Opponent", match.time, "Rally", 1, true)
    -- The winger sets off upfield at once, and the pass finds him there; the playmaker follows the move.
    match:run(2, 14, 10, "sprint")
    passes(match, {{5, 1.0, 1.3, 8, -10}})
    match:run(4, 10, 22, "sprint")
    passes(match, {{2, 1.2, 0.5, 14, 10}})
    -- He calls again, and the rally stacks.
    Records.coachSkill("Opponent", match.time, "Rally", 2, true)
    -- The winger's dribbling skill lifts him for the run, and the chances show over his marker.
    local winger = 2 + 1
    FuncAthleteSkillEnqueue(match.time, winger, "D01", 0, 0, 0)
    if match.quest then
        match.quest:skill(match.time, match.athleteIds, "D01")
    end
    FuncAthleteBuffEnqueue(1, match.time, match.athleteIds[winger], winger, 0.1, 0, "D01", "", 0)
    FuncAthleteEffectEnqueue(match.time, 15, 0, 0, 0, 0.2, 0.1, 0, 0)
    match:dribble(2, 10, 35, 5)
    FuncAthleteBuffEnqueue(1, match.time, match.athleteIds[winger], winger, 0.1, 1, "D01", "", 0)
    match:fouledDribble(2, 15, 1.5)
    local spot = {x = match.ball.x, y = match.ball.y}
    match:spot(spot.x, spot.y)
    match:keyFrame("CenterDirectFreeKick", {foulType = "YellowCard", foulAthlete = 15})
    for slot, place in pairs({[4] = {spot.x, spot.y - 1}, [1] = {-4, 40}, [3] = {6, 41}, [15] = {spot.x, spot.y + 9},
                              [16] = {spot.x + 1, spot.y + 9}, [17] = {spot.x - 1, spot.y + 9}}) do
        match:place(slot, place[1], place[2])
    end
    -- The taker, who followed the move, is at the ball in time: the shot keeps its moment in the half.
    match:settle(3.7)
    match.ball.holder = 4
    match:playOn({}, 4, function()
        match:shoot(4, {x = 3.2, y = 55, height = 1.6}, "Bounced", 0.8,
                    {save = {11, "GK_DiveR"}, drawn = match.options.drawnShots})
    end)
end

-- With drawn shots asked for: the opponents' keeper holds the free kick and throws it long, and their forward
-- shoots at the user's goal from the edge of the area, for the user to save with a finger.
local function counter(match)
    match:wait(1)
    match:spot(0, 52)
    match.ball.holder = 11
    match:place(11, 0, 52)
    match:place(20, -4, -30)
    match:place(0, 0, -53)
    match:settle(6)
    match:waitUntil(match:pass(11, 20, 2.0, {passType = 2}) + 0.3)
    match:dribble(20, -3, -38, 1.5)
    match:shoot(20, {x = 1.5, y = -55, height = 1.2}, "Catched", 0.8, {save = {0, "GK_DiveR"}, drawnSave = true})
    match:wait(2)
end

-- The keeper has pushed the shot round the post. The corner's header goes wide.
local function corner(match)
    match:out({x = 9, y = 56.5}, 0.8, 11)
    match:wait(0.9)
    match:spot(34, 55)
    match:keyFrame("CornerKick")
    match:place(6, 33.5, 54.5)
    match:place(1, 2, 44)
    match:place(3, -3, 46)
    match:place(12, 1, 46)
    match:settle(6)
    match.ball.holder = 6
    match:playOn({}, 6, function()
        match:face(6, {x = 2, y = 44})
        match.cornerArrival = match:pass(6, 1, 1.4, {spot = {x = 2, y = 45}, passType = 2, catch = false})
    end)
    -- The header meets the ball a frame after it arrives.
    match:waitUntil(match.cornerArrival - 0.3)
    match:shoot(1, {x = -6.5, y = 57, height = 2.8}, "Miss", 0.7, {state = "H01"})
end

-- A goal kick, and the opponents come forward until the user's defender has to choose.
local function goalKick(match)
    match:out({x = -8, y = 60}, 0.6, 1)
    match:wait(0.9)
    match:spot(0, 50)
    match:keyFrame("GoalKick")
    match:place(11, 0, 49)
    match:settle(6)
    match.ball.holder = 11
    local arrival
    match:playOn({}, 11, function()
        arrival = match:pass(11, 16, 2.0, {spot = {x = -4, y = 8}, passType = 2})
    end)
    match:waitUntil(arrival + 0.2)
    passes(match, {{18, 1.0, 0.5, 10, -6}})
    match:dribble(18, 12, -20, 2.5)
    match:place(8, 11, -21)
    match:settle(4)
    match:defenseChoice(18, 8, {
        Steal = function() match:act(8, "T01", {name = "Steal"}, true) match:steal(8) match:wait(1.5) end,
        Foul = function() match:act(8, "T01", {name = "Steal"}, true) match:steal(8) match:wait(1.5) end,
        Auto = function() match:act(8, "T01", {name = "Steal"}, true) match:steal(8) match:wait(1.5) end,
        Follow = function() match:run(8, 12, -24) passes(match, {{19, 1.0, 0.2}, {5, 0.8, 0.2}}) end,
        HelpDefense = function() match:run(8, 12, -24) passes(match, {{19, 1.0, 0.2}, {5, 0.8, 0.2}}) end,
    })
    match:wait(1.5)
end

-- The user's forward takes the ball on the edge of the area and chooses; every answer ends in the net.
local function attack(match)
    -- The midfield joins in: both wide men and the left-sided one run into the box for the final ball.
    for slot, spot in pairs({[3] = {-10, 42}, [4] = {-3, 47}, [6] = {12, 44}}) do
        match:place(slot, spot[1], spot[2])
    end
    local holder = match.ball.holder
    if holder ~= 5 then
        passes(match, {{5, 1.2, 0.5}})
    end
    passes(match, {{9, 1.0, 0.5}, {2, 1.4, 0.3, 12, 20}})
    match:dribble(2, 10, 30, 2)
    match:waitUntil(match:pass(2, 1, 1.0, {spot = {x = 2, y = 36}}))
    local function finish(slot)
        match:shoot(slot, {x = -2.5, y = 55, height = 0.6}, "Goal", 0.7)
        match:goal(slot, {x = -2.5, y = 56.6})
        if match.quest then
            match.quest:goal(match.time, match.athleteIds, match.athleteIds[slot + 1])
        end
        match:wait(3)
    end
    match:attackChoice(1, {
        catcher = 3,
        Shoot = function() finish(1) end,
        Auto = function() finish(1) end,
        SkillPass = function() match:waitUntil(match:pass(1, 3, 0.8) + 0.2) finish(3) end,
        CustomPass = function() match:waitUntil(match:pass(1, 3, 0.8) + 0.2) finish(3) end,
        SkillDribble = function() match:dribble(1, 1, 41, 1.5) finish(1) end,
        CustomDribble = function(input)
            local way = input.GetManualDribbleDirection()
            local x, y = way.x, way.y
            local length = math.sqrt(x * x + y * y)
            if length < 1e-3 then x, y, length = 0, 1, 1 end
            match:dribble(1, 2 + 4 * x / length, 36 + 4 * math.abs(y) / length, 1.5)
            finish(1)
        end,
    })
    kickOff(match, "TimedKickOff", "FirstHalf", 12, 15)
end

-- The opponents keep the ball until half time.
local opponentsChain = {{16, 1.2, 1.5}, {13, 1.4, 1.5}, {17, 1.0, 1.5}, {15, 1.3, 1.5}}
local usersChain = {{4, 1.2, 1.5}, {6, 1.4, 1.5}, {5, 1.0, 1.5}, {7, 1.3, 1.5}}

-- A wide man carries the ball down his touchline, clear of the last restart by ten seconds: the side spot's chance.
-- He gets there with the ball first, then runs along the line and stops on it, the ball still at his feet.
local function touchlineRun(match, restart, slot, x, fromY, toY)
    match:dribble(slot, x, fromY, 2)
    match:waitUntil(math.max(match.time, restart + 11))
    match:dribble(slot, x, toY, math.abs(toY - fromY) / 3 + 0.5)
end

-- One side passes the ball round along `chain` until the given time.
local function keepBall(match, untilTime, chain)
    while match.time < untilTime - 5 do
        local holder = match.ball.holder
        for _, link in ipairs(chain) do
            if link[1] ~= holder and match.time < untilTime - 5 then
                passes(match, {link})
                holder = link[1]
            end
        end
    end
    match:waitUntil(untilTime)
end

local function secondHalf(match)
    local start = halfSeconds + addedSeconds
    match.displayTimeOffset = addedSeconds
    kickOff(match, "NontimedKickOff", "SecondHalf", 1, 5)
    passes(match, {{7, 1.3, 1.0}, {3, 1.6, 1.0}})
    match:waitUntil(start + 28)
    -- The winger's long ball up the line runs off the opponents' full back and over the touchline, so the throw-in is
    -- the user's, and the winger, who has followed his ball, takes it. The user's coach brings a player on before it.
    match:at(match.time + 0.5, function() match:run(3, -33, 10, "sprint") end)
    passes(match, {{21, 1.6, 0.2, -33.5, 17.5, passType = 2}})
    match:out({x = -35.5, y = 20}, 0.5, 21)
    match:wait(0.6)
    match:spot(-34.6, 20)
    match:keyFrame("ThrowIn")
    local comingOn = table.remove(match.bench[1], 1)
    if comingOn then
        match.athleteIds[10] = comingOn
    end
    match:place(3, -34.6, 20)
    match:settle(8)
    match.ball.holder = 3
    local arrival
    match:playOn({isDeployed = true}, 3, function()
        match:face(3, {x = -24, y = 22})
        arrival = match:pass(3, 7, 1.0, {state = "ThrowIn", spot = {x = -26, y = 24}, passType = 1})
    end)
    match:waitUntil(arrival + 1)
    -- A few passes on, one is cut out by the opponents' wide man, who goes down the far touchline; his pass back
    -- inside goes astray, and the user's winger takes it down the near one.
    passes(match, {{4, 1.2, 1.5}, {6, 1.4, 1.5}})
    passes(match, {{14, 1.4, 0.3, 31, 12}})
    touchlineRun(match, arrival, 14, 31, 12, 3)
    passes(match, {{7, 1.6, 0.3, -31, 22}})
    touchlineRun(match, match.time - 10, 7, -31, 24, 33)
    keepBall(match, start + halfSeconds + addedSeconds, usersChain)
end

Passage.plays = {opening, freeKick, corner, goalKick, attack,
                 function(match) keepBall(match, halfSeconds + addedSeconds, opponentsChain) end, secondHalf}

-- `options` as Match.new takes them.
function Passage.play(initializer, options)
    local match = Match.new(initializer, options)
    match.quest = Quest.new(initializer)
    local plays = Passage.plays
    if options and options.drawnShots then
        plays = {opening, freeKick, counter, corner, goalKick, attack, plays[6], secondHalf}
    end
    if initializer.baseInfo and initializer.baseInfo.matchType == "cup" then
        plays = require("vesper.coregame.ShootOut").plays(opening, keepBall, opponentsChain)
    elseif initializer.baseInfo and initializer.baseInfo.specialStart then
        plays = require("vesper.coregame.LateStart").plays(initializer, openingRecords, kickOff, keepBall,
                                                           opponentsChain)
    end
    local Training = require("vesper.coregame.Training")
    if Training.isTraining(initializer) then
        plays = Training.plays(match, initializer)
    end
    for _, play in ipairs(plays) do
        play(match)
    end
    match.stage = "GameOver"
    match:keyFrame("GameOver")
    match:step()
    return match
end

return Passage
