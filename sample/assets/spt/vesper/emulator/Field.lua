-- The pitch's geometry. A side with the sign +1 defends the goal at y = 55.
local Field = {}

local halfWidth, halfLength = 37, 55
local boxHalfWidth = 20.16

local function toGoalLine(position, sign)
    return halfLength + position.y * sign
end

function Field.isInside(position)
    return math.abs(position.x) <= halfWidth and math.abs(position.y) <= halfLength
end

-- Where a segment that starts on the pitch leaves it; its end, if it never does.
function Field.getIntersectPoint(segment, endPosition)
    local start, share = segment.s, 1
    for axis, limit in pairs({x = halfWidth, y = halfLength}) do
        local to = endPosition[axis]
        if math.abs(to) > limit then
            share = math.min(share, ((to > 0 and limit or -limit) - start[axis]) / (to - start[axis]))
        end
    end
    return {x = start.x + (endPosition.x - start.x) * share, y = start.y + (endPosition.y - start.y) * share}
end

function Field.isInManualShootArea(position, sign)
    return math.abs(position.x) <= boxHalfWidth and toGoalLine(position, sign) <= 30
end

function Field.isInCrossLowArea(position, sign)
    return math.abs(position.x) > boxHalfWidth and toGoalLine(position, sign) <= 16.5
end

function Field.isInWingDirectFreeKickArea(position, sign)
    return math.abs(position.x) > boxHalfWidth and toGoalLine(position, sign) <= 35
end

return Field
