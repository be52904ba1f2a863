-- The state of the pitch, and the moves from which a passage of play is written. The user's side attacks towards +y.
local Records = require("vesper.coregame.Records")

local stepSeconds = 0.1
local runSpeed = 6
local keeperRole = 26

-- Where slots 0 to 10 stand at the kick-off; the opponents mirror them.
local lineUp = {
    {0, -52}, {0, -1}, {10, -2}, {-24, -14}, {-8, -16}, {8, -16}, {24, -14}, {-24, -34}, {-8, -36}, {8, -36}, {24, -34},
}

local Match = {}
Match.__index = Match

-- The keeper takes his side's first slot, and the others follow in order. Ids count on through both squads.
local function athleteIds(initializer)
    local ids, id = {}, 0
    for side, team in ipairs({initializer.player, initializer.opponent}) do
        local keeper = (side - 1) * 11 + 1
        local last = keeper
        for _, athlete in ipairs(team.athletes) do
            id = id + 1
            if athlete.role == keeperRole then
                ids[keeper] = id
            elseif athlete.role >= 1 and athlete.role < keeperRole then
                last = last + 1
                ids[last] = id
            end
        end
    end
    return ids
end

function Match.new(initializer)
    local match = {
        time = 0, steps = 0, stage = "FirstHalf", playerScore = 0, ball = {x = 0, y = 0}, owner = 1,
        athleteIds = athleteIds(initializer), athletes = {},
    }
    for slot = 0, 21 do
        local sign, spot = slot < 11 and 1 or -1, lineUp[slot % 11 + 1]
        match.athletes[slot] = {
            onfieldId = slot + 1,
            position = {x = spot[1] * sign, y = spot[2] * sign},
            bodyDirection = {x = 0, y = sign},
            currentAnimation = {animationInfo = {name = "Idle"}, transitionDuration = 0.2},
        }
    end
    return setmetatable(match, Match)
end

local function advance(athlete)
    local goal, position = athlete.goal or athlete.position, athlete.position
    local x, y = goal.x - position.x, goal.y - position.y
    local distance = math.sqrt(x * x + y * y)
    athlete.currentAnimation.animationInfo.name = distance > 0.01 and "Run" or "Idle"
    if distance > 0.01 then
        local share = math.min(1, runSpeed * stepSeconds / distance)
        athlete.position = {x = position.x + x * share, y = position.y + y * share}
        athlete.bodyDirection = {x = x / distance, y = y / distance}
    end
end

-- Reports everybody once, and moves time on. An athlete's outputActionStatus is sent once.
function Match:step()
    local resumes = self.resumes
    for slot = 0, 21 do
        local athlete = self.athletes[slot]
        FuncPlayerMovementEnqueue(slot, {currentTime = self.time}, athlete, resumes)
        FuncPlayerEnqueue(slot, athlete, self.time, resumes)
        athlete.outputActionStatus = nil
        advance(athlete)
    end
    FuncBallFrameEnqueue(self.time, self.ball, 0.1, self.flight and self.flight.type or "Dribble", 0, 0, self.owner, resumes)
    FuncSetLatestTime(self.time)
    FuncCoreGameSleep()
    self.resumes = false
    self.steps = self.steps + 1
    self.time = self.steps * stepSeconds
end

-- Plays on for that long. The ball stays with its owner, or flies to the target of `flight`.
function Match:play(seconds, flight)
    self.flight = flight
    local count, from = math.floor(seconds / stepSeconds + 0.5), self.ball
    for step = 1, count do
        self:step()
        local to, share = flight and flight.target or self.athletes[self.owner].position, flight and step / count or 1
        self.ball = {x = from.x + (to.x - from.x) * share, y = from.y + (to.y - from.y) * share}
    end
    self.flight = nil
end

function Match:event(name)
    Records.keyFrame(self, name)
    self.resumes = name == "NormalPlayOn"
end

function Match:run(slot, x, y)
    self.athletes[slot].goal = {x = x, y = y}
end

function Match:pass(slot, seconds)
    local receiver = self.athletes[slot]
    local target = receiver.goal or receiver.position
    self.athletes[self.owner].outputActionStatus = {
        name = "Pass", type = "Ground", targetAthlete = receiver, targetPosition = target, duration = seconds,
        successProbability = 0.9,
    }
    self:play(seconds, {type = "PassGround", target = target})
    self.owner = slot
    receiver.outputActionStatus = {name = "Catch"}
end

-- Offers the user a key moment, waits for the answer, and gives the mailbox that holds it.
function Match:ask(choices)
    choices.name = "ManualOperate"
    self.athletes[self.owner].outputActionStatus = choices
    self:step()
    clr.CoreGame.DataProvider.Wait()
    Records.team("Player", self.time, true)
    return clr.EmulatorInput.GetInstance()
end

function Match:score(target, seconds)
    local shooter = self.athletes[self.owner]
    shooter.outputActionStatus = {name = "PreShoot", targetPosition = target, goalProbability = 0.6, flyDuration = seconds}
    self:step()
    shooter.outputActionStatus = {
        name = "Shoot", shootResult = "Goal", targetPosition = target, controlPosition = target, flyDuration = seconds,
    }
    self:play(seconds, {type = "Shoot", target = target})
    self.playerScore = self.playerScore + 1
end

return Match
