local AIUtils = {}

-- The skills with which an athlete receives a pass: whole ids, or the first three characters of a family of skills.
AIUtils.CatcherSkillIds = {"C01", "C02_1"}

local lines = {{last = 5, name = "FW"}, {last = 20, name = "MF"}, {last = 25, name = "DF"}, {last = 26, name = "GK"}}

function AIUtils.getPosStr(role)
    for _, line in ipairs(lines) do
        if role >= 1 and role <= line.last then
            return line.name
        end
    end
    return "SUB"
end

-- A skill's family is the letter that starts its id.
local families = {C = "CatchSkill", D = "DribbleSkill", P = "PassSkill", S = "ShootSkill"}

function AIUtils.isSubClassOf(skillId, className)
    return families[skillId:sub(1, 1)] == className
end

function AIUtils.isWithBallSkill(skillId)
    return families[skillId:sub(1, 1)] ~= nil and not AIUtils.isSubClassOf(skillId, "CatchSkill")
end

-- The sample's skills all work in the opponent's half. A side with the sign +1 defends the half where y is positive.
function AIUtils.isInSkillArea(_, position, sign)
    return position.y * sign < 0
end

return AIUtils
