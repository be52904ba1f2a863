-- The state of the pitch, and the moves from which the match is written. The user's side (slots 0 to 10, keeper 0)
-- attacks towards +y, the opponents (11 to 21, keeper 11) towards -y. Every 0.1 s each athlete reports where he is,
-- and the ball where it is; an athlete reports an action only when he starts one.
local Clips = require("vesper.coregame.Clips")
local Records = require("vesper.coregame.Records")
local Tally = require("vesper.coregame.Tally")

local DataProvider = clr.CoreGame.DataProvider
local EmulatorInput = clr.EmulatorInput

-- What the menus leave in the mailbox's direction index when the user skips the match (ui.match.MatchHud says the
-- same). The simulation chooses no directions, so the index is free for this note; it clears it when a match begins.
local skippedNote = -1

local stepSeconds = 0.1
local keeperRole = 26
local speeds = {jog = 3.5, sprint = 7.5, dribble = 3.0}

-- Where slots 0 to 10 stand in their shape, for a ball on the halfway line; the opponents mirror them.
local lineUp = {
    {0, -50}, {0, -3}, {12, -4}, {-24, -14}, {-8, -16}, {8, -16}, {24, -14}, {-24, -34}, {-8, -36}, {8, -36},
    {24, -34},
}

local Match = {}
Match.__index = Match

local function distance(a, b)
    local x, y = b.x - a.x, b.y - a.y
    return math.sqrt(x * x + y * y)
end

local function toward(from, to)
    local length = distance(from, to)
    if length < 1e-4 then
        return nil
    end
    return {x = (to.x - from.x) / length, y = (to.y - from.y) / length}
end

local function clamp(value, low, high)
    return math.max(low, math.min(high, value))
end

-- The keeper takes his side's first slot, and the others follow in order; those without a role wait on the bench.
-- Ids count on through both squads.
local function squads(initializer)
    local ids, bench, id = {}, {}, 0
    for side, team in ipairs({initializer.player, initializer.opponent}) do
        local keeper = (side - 1) * 11 + 1
        local last = keeper
        bench[side] = {}
        for _, athlete in ipairs(team.athletes) do
            id = id + 1
            if athlete.role == keeperRole then
                ids[keeper] = id
            elseif athlete.role >= 1 and athlete.role < keeperRole then
                last = last + 1
                ids[last] = id
            else
                table.insert(bench[side], id)
            end
        end
    end
    return ids, bench
end

-- `options.slow` paces the simulation below the clock for `options.slowFrom` to `options.slowTo`.
function Match.new(initializer, options)
    local ids, bench = squads(initializer)
    local match = {
        time = 0, steps = 0, stage = "FirstHalf", playerScore = 0, opponentScore = 0, athleteIds = ids, bench = bench,
        athletes = {}, agenda = {}, ball = {x = 0, y = 0, height = 0.11, holder = 1, owner = 1},
        options = options or {}, isAuto = initializer.baseInfo.isAuto == 1, tally = Tally.new(),
        opponentStartId = #initializer.player.athletes + 1, isSkipped = false,
    }
    EmulatorInput.GetInstance().SetManualOperateDirectionIndex(0)
    for slot = 0, 21 do
        local sign, spot = slot < 11 and 1 or -1, lineUp[slot % 11 + 1]
        match.athletes[slot] = {
            slot = slot, sign = sign, base = {x = spot[1] * sign, y = spot[2] * sign},
            position = {x = spot[1] * sign, y = spot[2] * sign}, bodyDirection = {x = 0, y = sign},
            state = "A01", busyUntil = 0, lastAction = -1,
        }
    end
    return setmetatable(match, Match)
end

-- The shoot-out's kicks and what follows the final whistle are not in the match's statistics.
function Match:isCounted()
    return self.stage ~= "PenaltyShootout" and self.stage ~= "GameOver"
end

-- Once the user has skipped the match, the rest is played at once: no waits for the interface, whose clock stands
-- still, and no choices of the user's.
function Match:skipped()
    if not self.isSkipped then
        self.isSkipped = EmulatorInput.GetInstance().GetManualOperateDirectionIndex() == skippedNote
    end
    return self.isSkipped
end

function Match:isKeeper(slot)
    return slot == 0 or slot == 11
end

-- Runs `action` once the simulation reaches `time`, before that step's records.
function Match:at(time, action)
    table.insert(self.agenda, {time = time, action = action, order = #self.agenda})
    table.sort(self.agenda, function(a, b)
        if math.abs(a.time - b.time) > 1e-4 then
            return a.time < b.time
        end
        return a.order < b.order
    end)
end

-- Actions -------------------------------------------------------------------------------------------------------

-- Queues one action of the athlete at the current time, without changing what he plays.
function Match:enqueue(slot, state, output, hasBall)
    local athlete = self.athletes[slot]
    local record = {
        position = athlete.position, bodyDirection = athlete.bodyDirection,
        currentAnimation = Clips.animation(state, hasBall), outputActionStatus = output,
        closing = athlete.closing, focusType = 0,
    }
    FuncPlayerEnqueue(slot, record, self.time, self.resumes)
    athlete.lastAction = self.steps
end

-- Starts a state: a single action plays to its end, a running state until the athlete's way changes.
function Match:act(slot, state, output, hasBall)
    local athlete = self.athletes[slot]
    athlete.state = state
    local frames = Clips.states[state][1]
    athlete.busyUntil = Clips.states[state][2] and self.time + frames * stepSeconds - 1e-4 or 0
    self:enqueue(slot, state, output, hasBall)
end

function Match:face(slot, point)
    local athlete = self.athletes[slot]
    athlete.bodyDirection = toward(athlete.position, point) or athlete.bodyDirection
end

-- Where the ball lies at an athlete's touch of `state`.
function Match:touchPoint(slot, state)
    local athlete = self.athletes[slot]
    local offset, forward = Clips.touch(state), athlete.bodyDirection
    local right = {x = forward.y, y = -forward.x}
    return {
        x = athlete.position.x + right.x * offset[1] + forward.x * offset[2],
        y = athlete.position.y + right.y * offset[1] + forward.y * offset[2],
    }, offset[3]
end

-- Sends the athlete on his way; he walks back into his side's shape once he is there.
function Match:run(slot, x, y, pace)
    local athlete = self.athletes[slot]
    athlete.goal, athlete.pace = {x = x, y = y}, pace or "jog"
end

function Match:place(slot, x, y)
    local athlete = self.athletes[slot]
    athlete.goal, athlete.pace = {x = x, y = y}, "sprint"
    athlete.hold = true
end

function Match:release()
    for slot = 0, 21 do
        self.athletes[slot].hold = nil
    end
end

-- Ball ---------------------------------------------------------------------------------------------------------

-- The ball flies from where it is to `to` in `seconds`; the last frame of the flight carries its track.
function Match:fly(flight)
    local ball = self.ball
    flight.from, flight.fromHeight, flight.start = {x = ball.x, y = ball.y}, ball.height, self.time
    ball.holder, ball.flight, ball.owner = nil, flight, flight.owner or ball.owner
end

function Match:ballAt(time)
    local ball, flight = self.ball, self.ball.flight
    if ball.holder then
        local holder = self.athletes[ball.holder]
        local state = Clips.states[holder.state][2] and holder.state or "B_D006"
        local point, height = self:touchPoint(ball.holder, state)
        ball.x, ball.y, ball.height = point.x, point.y, height
    elseif flight then
        local share = clamp((time - flight.start) / flight.seconds, 0, 1)
        local lift = 4 * (flight.peak or 0) * share * (1 - share)
        ball.x = flight.from.x + (flight.to.x - flight.from.x) * share
        ball.y = flight.from.y + (flight.to.y - flight.from.y) * share
        ball.height = flight.fromHeight + ((flight.toHeight or 0.11) - flight.fromHeight) * share + lift
    end
end

-- A flight is told by two frames: its start, of the flight's kind, and its end, which carries its track. The
-- presentation flies the ball between them by itself.
function Match:sendBall()
    local ball, flight = self.ball, self.ball.flight
    local kind, track = "Dribble", 0
    if flight then
        local ending = self.time >= flight.start + flight.seconds - 1e-4
        if flight.told and not ending then
            return
        end
        flight.told, kind = true, flight.kind
        if ending then
            track = flight.track or 0
            -- A ball that no one holds after a pass lies out of play; after a shot it stays the shot's.
            ball.flight, ball.lastKind = nil, flight.kind:find("^Pass") and "Out" or flight.kind
            kind = ball.holder and "Dribble" or ball.lastKind
        end
    elseif not ball.holder then
        kind = ball.lastKind or "Out"
    end
    FuncBallFrameEnqueue(self.time, {x = ball.x, y = ball.y}, ball.height, kind, 0, track, ball.owner, self.resumes)
end

-- Time --------------------------------------------------------------------------------------------------------------

-- Where an athlete who follows play wants to be: his place in the shape, moved with the ball.
function Match:shapeSpot(athlete)
    if self:isKeeper(athlete.slot) then
        return {x = clamp(self.ball.x * 0.1, -3, 3), y = athlete.base.y}
    end
    return {
        x = clamp(athlete.base.x + self.ball.x * 0.3, -32, 32),
        y = clamp(athlete.base.y + self.ball.y * 0.6, -46, 46),
    }
end

-- The running state for the athlete's way, or A01 when he stands.
local function locomotion(athlete, hasBall, moving)
    if not moving then
        return "A01"
    elseif hasBall then
        return "B_D006"
    end
    return athlete.pace == "sprint" and "B_R001" or "RunJog_jmnaaedje"
end

function Match:move(athlete)
    if self.time < athlete.busyUntil then
        return
    end
    local goal = athlete.goal or self:shapeSpot(athlete)
    local hasBall = self.ball.holder == athlete.slot
    local gap = distance(athlete.position, goal)
    local moving = gap > (athlete.state == "A01" and 1.0 or 0.2)
    if not moving and athlete.goal and not athlete.hold then
        athlete.goal, athlete.pace = nil, nil
    end
    local state = locomotion(athlete, hasBall, moving)
    if state ~= athlete.state and athlete.lastAction ~= self.steps then
        self:act(athlete.slot, state, hasBall and {name = "Dribble", successProbability = 0.8} or nil, hasBall)
    end
    if moving then
        local speed = hasBall and speeds.dribble or speeds[athlete.pace or "jog"]
        local share = math.min(1, speed * stepSeconds / gap)
        athlete.bodyDirection = toward(athlete.position, goal)
        athlete.nextPosition = {
            x = athlete.position.x + (goal.x - athlete.position.x) * share,
            y = athlete.position.y + (goal.y - athlete.position.y) * share,
        }
    end
end

-- Reports the pitch as it stands at the current time, and moves on by one step.
function Match:step()
    while self.agenda[1] and self.agenda[1].time <= self.time + 1e-4 do
        table.remove(self.agenda, 1).action()
    end
    for slot = 0, 21 do
        self:move(self.athletes[slot])
    end
    self:ballAt(self.time)
    if self:isCounted() then
        self.tally:step(self.ball.owner)
    end
    for slot = 0, 21 do
        local athlete = self.athletes[slot]
        FuncPlayerMovementEnqueue(slot, {currentTime = self.time}, athlete, self.resumes)
    end
    self:sendBall()
    FuncSetLatestTime(self.time)
    if not self:skipped() then
        FuncCoreGameSleep()
        self:pace()
    end
    self.resumes = false
    for slot = 0, 21 do
        local athlete = self.athletes[slot]
        athlete.position, athlete.nextPosition = athlete.nextPosition or athlete.position, nil
    end
    self.steps = self.steps + 1
    self.time = self.steps * stepSeconds
end

-- In the slow stretch each step waits until the client's clock has moved on by twice the step.
function Match:pace()
    local options = self.options
    if not options.slow or self.time < options.slowFrom or self.time >= options.slowTo then
        return
    end
    local Time = clr.Engine.Time
    local due = Time.realtimeSinceStartup + 2 * stepSeconds / 1.2
    while Time.realtimeSinceStartup < due and not clr.CoreGame.CoreGameController.NeedToStop() do
        FuncCoreGameSleep()
    end
end

function Match:wait(seconds)
    local last = self.steps + math.floor(seconds / stepSeconds + 0.5)
    while self.steps < last do
        self:step()
    end
end

-- Waits until everybody sent to a place is there: two seconds at least, and `longest` at most.
function Match:settle(longest)
    local last = self.time + longest
    self:wait(2)
    local function settled()
        for slot = 0, 21 do
            local athlete = self.athletes[slot]
            if athlete.hold and distance(athlete.position, athlete.goal) > 0.3 then
                return false
            end
        end
        return true
    end
    repeat
        self:step()
    until settled() or self.time >= last - 1e-4
end

function Match:waitUntil(time)
    self:wait(math.max(0, time - self.time))
end

-- Key frames and waits ------------------------------------------------------------------------------------------

-- The simulation waits at each dead-ball frame after the first instants of a stage, until the interface reaches
-- it and releases it. The interface releases every such frame, and a release that nobody waited for would let the
-- next wait, a key moment's choice say, pass at once.
local playOnEvents = {NormalPlayOn = true, PrepareToKickOff = true, GameOver = true}

function Match:keyFrame(event, details)
    details = details or {}
    if event == "CornerKick" then
        self.tally:corner(self.ball.owner)
    elseif event == "IndirectFreeKick" and details.foulType == "Offside" then
        self.tally:offside(self, details.foulAthlete or 0)
    end
    -- Each key frame carries the statistics so far, which are also said for whoever reads the log.
    details.statisticsJson = self.tally:json(self)
    print(("The simulation counted at %.1f: %s"):format(self.time, details.statisticsJson))
    Records.keyFrame(self, event, details)
    if not playOnEvents[event] and self.time > 0.2 then
        self:hold("MatchEvent", {event = event})
    end
end

-- Waits in the bridge until the client answers; `operationJson` says what is awaited. False when the match is
-- skipped, before the wait or during it: the mailbox then holds no answer to this wait.
function Match:hold(kind, details)
    if self:skipped() then
        return false
    end
    details = details or {}
    details.kind, details.time = kind, self.time
    DataProvider.operationJson = json.encode(details)
    DataProvider.Wait()
    DataProvider.operationJson = ""
    return not self:skipped()
end

-- Normal play resumes now: everybody starts an action marked for it, and `take` the taker's, with the ball.
function Match:playOn(details, taker, take)
    self:release()
    self:keyFrame("NormalPlayOn", details)
    self.resumes = true
    for slot = 0, 21 do
        if slot ~= taker then
            self:act(slot, "A01", nil, false)
        end
    end
    local steps = self.steps
    take()
    if self.steps == steps then
        self:step()
    end
end

return Match
