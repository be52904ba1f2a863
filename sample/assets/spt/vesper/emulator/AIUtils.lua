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

return AIUtils
