-- A quest stage's progress, as the simulation sees it: it counts what each condition asks for and reports every
-- condition's count and result together, as the interface takes them.
local Records = require("vesper.coregame.Records")

local GoalCount, SpecificBaseIdPlayerGoalCount, SkillCount = 1, 11, 13

local Quest = {}
Quest.__index = Quest

-- Nil for a match without quest conditions.
function Quest.new(initializer)
    local conditions = initializer.baseInfo and initializer.baseInfo.questConditions
    if not conditions or #conditions == 0 then
        return nil
    end
    -- Athlete ids count on through both squads, the user's first.
    local baseIds, skills = {}, {}
    for index, athlete in ipairs(initializer.player.athletes) do
        baseIds[index], skills[index] = athlete.baseId, athlete.skills or {}
    end
    local counts = {}
    for index in ipairs(conditions) do
        counts[index] = 0
    end
    return setmetatable({conditions = conditions, counts = counts, baseIds = baseIds, skills = skills}, Quest)
end

function Quest:states()
    local states = {}
    for index, condition in ipairs(self.conditions) do
        local count = self.counts[index]
        states[index] = clr.ActionLayer.QuestConditionState(count >= condition.targetCount, count)
    end
    return states
end

-- Whether the condition names the athlete of that id.
function Quest:targets(condition, athleteId)
    if condition.type == SpecificBaseIdPlayerGoalCount then
        return condition.baseId ~= nil and condition.baseId == self.baseIds[athleteId]
    elseif condition.type == SkillCount then
        return (self.skills[athleteId] or {})[condition.skillId] ~= nil
    end
    return false
end

-- The user's athletes on the pitch (slots 0 to 10 of `athleteIds`), each with whether a condition that names him is
-- still open.
function Quest:athletes(athleteIds)
    local ids, uncompleted = {}, {}
    for slot = 0, 10 do
        local id = athleteIds[slot + 1]
        local open = false
        for index, condition in ipairs(self.conditions) do
            open = open or (self:targets(condition, id) and self.counts[index] < condition.targetCount)
        end
        ids[slot + 1], uncompleted[slot + 1] = id, open
    end
    return {ids = ids, uncompleted = uncompleted}
end

function Quest:report(time, athleteIds)
    Records.questProgress(time, self:states(), self:athletes(athleteIds))
end

-- Counts the conditions that `matches` picks, and reports the new state when any of them counted.
function Quest:count(time, athleteIds, matches)
    local counted = false
    for index, condition in ipairs(self.conditions) do
        if matches(condition) then
            self.counts[index] = self.counts[index] + 1
            counted = true
        end
    end
    if counted then
        self:report(time, athleteIds)
    end
end

-- A goal of the user's side, scored by the athlete of that id.
function Quest:goal(time, athleteIds, athleteId)
    local baseId = self.baseIds[athleteId]
    self:count(time, athleteIds, function(condition)
        return condition.type == GoalCount or
                   (condition.type == SpecificBaseIdPlayerGoalCount and condition.baseId == baseId)
    end)
end

function Quest:skill(time, athleteIds, skillId)
    self:count(time, athleteIds, function(condition)
        return condition.type == SkillCount and condition.skillId == skillId
    end)
end

return Quest
