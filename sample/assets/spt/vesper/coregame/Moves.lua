-- The football that the plays are written in: passes, dribbles, shots, tackles and the key moments.
local Clips = require("vesper.coregame.Clips")
local Match = require("vesper.coregame.Match")
local Records = require("vesper.coregame.Records")

local EmulatorInput = clr.EmulatorInput

local function distance(a, b)
    local x, y = b.x - a.x, b.y - a.y
    return math.sqrt(x * x + y * y)
end

-- The pass types of the mailbox, and the ball frame and track of each.
local passKinds = {
    [0] = {kind = "PassGround", track = 1, peak = 0, speed = 18},  -- Rolling
    [1] = {kind = "PassBounceOnce", track = 4, peak = 1.5, speed = 16},  -- Poping
    [2] = {kind = "PassHigh", track = 7, peak = 6, speed = 20},  -- High
}

-- Choices of the mailbox (ManualOperateType and ManualDefenseOperateType).
local attackChoice = {[0] = "Auto", [1] = "SkillPass", [2] = "SkillDribble", [3] = "Shoot", [4] = "CustomPass",
                      [5] = "CustomDribble"}
local defenseChoice = {[0] = "Steal", [1] = "Foul", [2] = "Follow", [3] = "HelpDefense", [4] = "Auto"}

-- Passes from `from` to `to`, who meets the ball at `spot` (his own place when none) after `seconds` of flight.
function Match:pass(from, to, seconds, options)
    options = options or {}
    local state = options.state or "P01"
    local receiver = self.athletes[to]
    local spot = options.spot or {x = receiver.position.x, y = receiver.position.y}
    local kind = passKinds[options.passType or 0]
    local _, kick = Clips.touchTimes(state)
    -- No faster than the pass can go, and long enough for the receiver to get to his spot.
    seconds = math.max(seconds, distance(self.ball, spot) / kind.speed,
                       distance(receiver.position, spot) / 7.5 - kick + 0.2)
    local arrival = self.time + kick + seconds
    self:place(to, spot.x, spot.y)
    self:face(from, spot)
    self.ball.holder = from
    if self:isCounted() then
        self.tally:pass(self, from)
        self:at(arrival, function() self.tally:received(self, from, to) end)
    end
    self:act(from, state, {
        name = "Pass", type = options.passType or 0, targetAthlete = {onfieldId = to}, targetPosition = spot,
        duration = seconds, successProbability = 0.9, passBodyPartType = 0,
    }, true)
    self:at(self.time + kick, function()
        -- The receiver meets the ball facing where it comes from.
        local way = {x = self.ball.x - spot.x, y = self.ball.y - spot.y}
        local length = math.max(1e-3, math.sqrt(way.x * way.x + way.y * way.y))
        local offset = Clips.touch("C01")
        local point = {x = spot.x + way.x / length * offset[2], y = spot.y + way.y / length * offset[2]}
        self:fly({to = point, toHeight = offset[3], seconds = seconds, kind = kind.kind, track = kind.track,
                  peak = kind.peak, owner = from})
    end)
    if options.catch == false then
        return arrival
    end
    self:at(arrival - Clips.touchTimes("C01"), function()
        self:face(to, self.ball)
        self:act(to, "C01", {name = "Catch"}, true)
    end)
    self:at(arrival, function()
        self.ball.holder, self.ball.owner = to, to
        self.athletes[to].hold = nil
    end)
    return arrival
end

-- Carries the ball towards (x, y) for `seconds`.
function Match:dribble(slot, x, y, seconds)
    self.ball.holder, self.ball.owner = slot, slot
    self:run(slot, x, y, "jog")
    self:wait(seconds)
end

-- A dribble that `fouler` ends with a sliding tackle; the free kick is the caller's.
function Match:fouledDribble(slot, fouler, seconds)
    local athlete = self.athletes[slot]
    self.ball.holder, self.ball.owner = slot, slot
    local spot = {x = athlete.position.x + athlete.bodyDirection.x * 3 * seconds,
                  y = athlete.position.y + athlete.bodyDirection.y * 3 * seconds}
    self:face(slot, spot)
    self:act(slot, "B_D006", {
        name = "Dribble", successProbability = 0.5, isFouled = true, foulPosition = spot,
        foulAthlete = {onfieldId = fouler}, foulDuration = seconds, defenseSkillId = "",
    }, true)
    self:run(slot, spot.x, spot.y)
    self:place(fouler, spot.x + 1.2, spot.y + 1.2)
    self:wait(seconds - 0.5)
    self:face(fouler, spot)
    self:act(fouler, "T01", {name = "Foul"}, false)
    self.tally:foul(self, fouler)
    self:wait(0.5)
    self.ball.holder = nil
    self.ball.flight = nil
end

-- The defender takes the ball off his man.
function Match:steal(slot)
    self.ball.holder, self.ball.owner = slot, slot
    self.tally:steal(self, slot)
end

-- The shots' tracks (BallTrackType): HeadShoot, HighShoot.
local headShot, highShot = 13, 15

-- A shot by `slot` at `target` (pitch x, y and height); `save` names the keeper's answer, as {slot, state}.
-- `result` is a ShootResult name. The shot waits in the bridge at its last touch, as shots do. Both of its records
-- carry its track, which the ball flies on; a header is a headed shot. With `drawn` the user's finger-drawn shot
-- then flies where the finger sent it, and with `drawnSave` the keeper goes for the user's drawn save.
function Match:shoot(slot, target, result, seconds, options)
    options = options or {}
    local state = options.state or "S01"
    local track = state:find("^H") and headShot or highShot
    seconds = math.max(seconds, distance(self.athletes[slot].position, target) / 30)
    self:face(slot, target)
    if not self.ball.flight then
        self.ball.holder = slot
    end
    -- A shot that the user may save opens the save view instead of the shot's own start.
    local shot = {
        name = "PreShoot", targetPosition = target, targetPositionHeight = target.height or 0.5, goalProbability = 0.4,
        shootAbility = 0.7, isAllowSaveOperation = options.drawnSave and options.save ~= nil, flyDuration = seconds,
        saveOperationDelay = 0,
        shootResult = result, ballTrackType = track,
    }
    self:act(slot, state, shot, true)
    if self:isCounted() then
        self.tally:shot(self, slot, result)
    end
    local _, kick = Clips.touchTimes(state)
    -- The flight's record comes a frame before the touch that starts it. A drawn shot or save waits for the finger
    -- before it, so that the flight goes where the finger says.
    self:wait(kick - 0.1)
    local save, control = options.save, target
    local drawn = not self.isAuto and (options.drawn or (options.drawnSave and save))
    if options.drawn and not self.isAuto then
        target, seconds, control = self:drawnShot(slot, target, seconds)
    elseif drawn then
        save = self:drawnSave(slot, save)
    end
    self:enqueue(slot, state, {
        name = "Shoot", shootResult = result, targetPosition = target, targetPositionHeight = target.height or 0.5,
        goalProbability = 0.4, flyDuration = seconds, controlPosition = control, ballTrackType = track,
    }, false)
    if not drawn then
        self:hold("Shoot", {slot = slot})
    end
    self:wait(0.1)
    self:fly({to = target, toHeight = target.height or 0.5, seconds = seconds, kind = "Shoot", track = track,
              owner = slot, peak = options.peak or 0.3})
    if save then
        local keeper, dive = save[1], save[2]
        local point = save.point or target
        self:face(keeper, target)
        self:wait(seconds - Clips.touchTimes(dive))
        self:act(keeper, dive, {name = "Save", shootResult = result, savePosition = point,
                                savePositionHeight = point.height or 0.5}, true)
        self:wait(Clips.touchTimes(dive) + 0.1)
    else
        -- Through the flight's last frame, which carries its track.
        self:wait(seconds + 0.1)
    end
end

-- Waits for the user's drawn shot and says what the mailbox gave: the target and the flight, or the planned ones.
function Match:drawnShot(slot, target, seconds)
    local answered = self:hold("TouchShoot", {slot = slot})
    local input = EmulatorInput.GetInstance()
    if not answered or not input.GetIsTouchShoot() then
        print("Drawn shot read: none, the shot goes as planned")
        return target, seconds, target
    end
    local drawn = {x = input.GetShootTargetPositionX(), y = input.GetShootTargetPositionY(),
                   height = input.GetShootTargetPositionHeight()}
    print(("Drawn shot read: target %.3f %.3f %.3f control %.3f %.3f flight %.3f"):format(drawn.x, drawn.y,
        drawn.height, input.GetShootControlPointX(), input.GetShootControlPointY(), input.GetFlyDuration()))
    return drawn, math.max(input.GetFlyDuration(), 0.1), {x = input.GetShootControlPointX(), y = input.GetShootControlPointY()}
end

-- Waits for the user's drawn save and says what the mailbox gave; the keeper dives to that side of him.
function Match:drawnSave(slot, save)
    local answered = self:hold("SaveOperation", {slot = slot, keeper = save[1]})
    local input = EmulatorInput.GetInstance()
    if not answered or not input.GetIsManualSave() then
        print("Drawn save read: none, the keeper goes as planned")
        return save
    end
    local point = {x = input.GetSavePositionX(), y = input.GetSavePositionY(), height = input.GetSavePositionHeight()}
    print(("Drawn save read: save %.3f %.3f %.3f keeper %.3f %.3f %.3f"):format(point.x, point.y, point.height,
        input.GetGoalkeeperPositionX(), input.GetGoalkeeperPositionY(), input.GetGoalkeeperPositionHeight()))
    local keeper = self.athletes[save[1]].position
    return {save[1], point.x < keeper.x and "GK_DiveL" or "GK_DiveR", point = point}
end

-- After a goal the ball lies in the net, and the scorer celebrates.
function Match:goal(scorer, net)
    self.ball.flight, self.ball.holder = nil, nil
    self:fly({to = net, toHeight = 0.11, seconds = 0.5, kind = "Out", owner = scorer})
    self.tally:goal(self, scorer)
    if scorer < 11 then
        self.playerScore = self.playerScore + 1
    else
        self.opponentScore = self.opponentScore + 1
    end
    self:act(scorer, "Celebrate", nil, false)
end

-- The ball is brought to a restart's spot.
function Match:spot(x, y)
    local ball = self.ball
    ball.x, ball.y, ball.height, ball.flight, ball.holder = x, y, 0.11, nil, nil
end

-- The ball runs off the pitch: it rolls to `spot` and stops.
function Match:out(spot, seconds, owner)
    self.ball.holder = nil
    self:fly({to = spot, toHeight = 0.11, seconds = seconds, kind = "Out", owner = owner, track = 1})
end

-- The user's carrier, who has the ball, chooses: he opens the choice, the simulation waits for the answer, and
-- `answers` plays the one that the mailbox holds. The user's team frame then ends the manual operation.
function Match:attackChoice(slot, answers)
    local input = EmulatorInput.GetInstance()
    local choice = "Auto"
    -- The pass that brings him the ball ends first: its last frame is out before the simulation waits.
    while self.ball.flight do
        self:step()
    end
    self:enqueue(slot, self.athletes[slot].state, {
        name = "ManualOperate", isShootEnabled = true, isDribbleOperation = true, manualOperateTimes = 1,
        maxManualOperateTimes = 1, remainingManualOperateTimes = 0, autoDribbleDirection = {x = 0, y = 1},
        instructionNextBallCatcher = {onfieldId = answers.catcher},
    }, false)
    if not self.isAuto and self:hold("ManualOperate", {slot = slot}) then
        choice = attackChoice[input.GetManualOperateTypeValue()] or "Auto"
        print("Attack choice read: " .. choice)
    end
    self:wait(0.1)
    Records.team("Player", self.time, true)
    answers[choice](input)
end

-- The opponents' carrier meets the user's defender, who chooses.
function Match:defenseChoice(slot, defender, answers)
    local input = EmulatorInput.GetInstance()
    local choice = "Auto"
    self:enqueue(slot, self.athletes[slot].state, {
        name = "ManualDefenseOperate", defenderOnfieldId = defender, isStealEnabled = true, isFoulEnabled = true,
        isHelpDefenseEnabled = true, baseStealProbability = 0.5,
    }, false)
    if not self.isAuto and self:hold("ManualDefenseOperate", {slot = slot, defender = defender}) then
        choice = defenseChoice[input.GetManualDefenseOperateTypeValue()] or "Auto"
        print("Defence choice read: " .. choice)
    end
    self:wait(0.1)
    Records.team("Player", self.time, true)
    answers[choice](input)
end

return Match
