-- Cuts a match description down to what the simulation needs. The result travels as JSON.
local InitializerFilter = {}

local function side(team)
    local athletes = {}
    for index, athlete in ipairs(team.athletes) do
        athletes[index] = {number = athlete.number, role = athlete.role, abilities = athlete.abilities,
                           baseId = athlete.baseId, skills = athlete.skills}
    end
    return {teamName = team.teamName, formation = team.formation, athletes = athletes}
end

function InitializerFilter.getInitializer(description)
    local base = description.baseInfo
    return {
        baseInfo = {matchTime = base.matchTime, randSeed = base.randSeed, isAuto = base.isAuto, matchType = base.matchType,
                    questConditions = base.questConditions, trainingCampScenesInfo = base.trainingCampScenesInfo,
                    specialStart = base.specialStart},
        player = side(description.player),
        opponent = side(description.opponent),
    }
end

return InitializerFilter
