-- What the match counts as it plays: each side's shots, passes, steals, interceptions, fouls, offsides, corners and
-- possession, and each athlete's own figures, from which his rating comes. Every key frame carries the count so far
-- as the JSON of its MatchStatsJson; the menus read it into the settlement and the half-time figures.
local Tally = {}
Tally.__index = Tally

local sides = {"player", "opponent"}

local function sideOf(slot)
    return slot < 11 and 1 or 2
end

local function newSide()
    return {shots = 0, onGoal = 0, passes = 0, completed = 0, steals = 0, intercepts = 0, fouls = 0, offsides = 0,
            corners = 0, ownedSteps = 0, events = {}}
end

function Tally.new()
    return setmetatable({sides = {newSide(), newSide()}, athletes = {}}, Tally)
end

-- One athlete's figures, by his Id.
function Tally:athlete(id)
    local figures = self.athletes[id]
    if not figures then
        figures = {goals = 0, assists = 0, shots = 0, onGoal = 0, passes = 0, steals = 0, intercepts = 0, fouls = 0}
        self.athletes[id] = figures
    end
    return figures
end

-- `match` is the match that counts; its athletes' Ids change with substitutions, so each count takes the Id that the
-- slot holds at the time.
function Tally:count(match, slot, sideKey, athleteKey)
    local side = self.sides[sideOf(slot)]
    if sideKey then
        side[sideKey] = side[sideKey] + 1
    end
    local id = match.athleteIds[slot + 1]
    if athleteKey and id then
        local figures = self:athlete(id)
        figures[athleteKey] = figures[athleteKey] + 1
    end
end

function Tally:pass(match, from)
    self:count(match, from, "passes")
end

-- A pass that reached its man: a completed pass, or the other side's interception.
function Tally:received(match, from, to)
    if sideOf(from) == sideOf(to) then
        self:count(match, from, "completed", "passes")
        self.lastPass = {from = from, to = to}
    else
        self:count(match, to, "intercepts", "intercepts")
        self.lastPass = nil
    end
end

function Tally:shot(match, slot, result)
    self:count(match, slot, "shots", "shots")
    if result ~= "Miss" then
        self:count(match, slot, "onGoal", "onGoal")
    end
end

-- The key event of a goal, as the models read it: its minute on the match clock (two clock seconds a minute), the
-- kind (1, a goal) and the scorer's Id.
local goalEvent = 1

-- A goal, and the assist of the team-mate whose pass the scorer took last.
function Tally:goal(match, scorer)
    self:count(match, scorer, nil, "goals")
    if match:isCounted() then
        table.insert(self.sides[sideOf(scorer)].events,
                     {type = goalEvent, time = match.time * 30 / 60, shooter = match.athleteIds[scorer + 1] or 0})
    end
    local last = self.lastPass
    if last and last.to == scorer and last.from ~= scorer then
        self:count(match, last.from, nil, "assists")
    end
    self.lastPass = nil
end

function Tally:steal(match, slot)
    self:count(match, slot, "steals", "steals")
    self.lastPass = nil
end

function Tally:foul(match, slot)
    self:count(match, slot, "fouls", "fouls")
end

function Tally:offside(match, slot)
    self:count(match, slot, "offsides")
end

-- A corner goes to the side that did not touch the ball last.
function Tally:corner(lastOwner)
    local side = self.sides[3 - sideOf(lastOwner)]
    side.corners = side.corners + 1
end

-- Each step of play counts for the side that has the ball.
function Tally:step(owner)
    if owner then
        local side = self.sides[sideOf(owner)]
        side.ownedSteps = side.ownedSteps + 1
    end
end

-- A rating out of 10, from a base of 6 for having played.
local function rating(figures)
    local value = 6 + figures.goals + 0.6 * figures.assists + 0.3 * (figures.steals + figures.intercepts)
                  + 0.2 * figures.onGoal + 0.05 * figures.passes - 0.2 * figures.fouls
    return math.floor(math.max(0, math.min(10, value)) * 10 + 0.5) / 10
end

local function percent(part, whole, otherwise)
    if whole <= 0 then
        return otherwise
    end
    return math.floor(100 * part / whole + 0.5)
end

-- The best of one side's athletes on the pitch or used, by rating, then goals, then the lower Id.
function Tally:best(match, side)
    local bestId, bestFigures, bestRating
    for id, figures in pairs(self.athletes) do
        if (id < match.opponentStartId) == (side == 1) then
            local value = rating(figures)
            if not bestId or value > bestRating or (value == bestRating and (figures.goals > bestFigures.goals
                    or (figures.goals == bestFigures.goals and id < bestId))) then
                bestId, bestFigures, bestRating = id, figures, value
            end
        end
    end
    if not bestId then
        return nil
    end
    return {id = bestId, rating = bestRating, stealTimes = bestFigures.steals, interceptTimes = bestFigures.intercepts,
            assistTimes = bestFigures.assists, goals = bestFigures.goals}
end

-- Both sides' statistics as the settlement reads them, with the scores and the shoot-out's goals so far.
function Tally:statistics(match)
    local owned = self.sides[1].ownedSteps + self.sides[2].ownedSteps
    local playerPossession = percent(self.sides[1].ownedSteps, owned, 50)
    local result = {}
    for index, key in ipairs(sides) do
        local side = self.sides[index]
        result[key] = {
            score = index == 1 and match.playerScore or match.opponentScore,
            penaltyScore = (match.shootOutScores or {0, 0})[index],
            shootTimes = side.shots, shootOnGoalTimes = side.onGoal,
            possession = index == 1 and playerPossession or 100 - playerPossession,
            passTimes = side.passes, passing = percent(side.completed, side.passes, 0),
            stealTimes = side.steals, interceptTimes = side.intercepts, cornerTimes = side.corners,
            foulTimes = side.fouls, offsideTimes = side.offsides, best = self:best(match, index),
            event = side.events,
        }
    end
    return result
end

function Tally:json(match)
    return json.encode(self:statistics(match))
end

return Tally
