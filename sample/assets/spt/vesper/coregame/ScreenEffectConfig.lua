-- By situation and effect, such as DeadBall = {Bloom = {high = true, middle = false, low = false}}. A situation or
-- effect that is missing is off.
local function on(high, middle, low)
    return { high = high, middle = middle or false, low = low or false }
end

return {
    -- The walk-out and the opening kick-off: a soft glow with the match's colours.
    MatchStart = { Bloom = on(true, true), ColorAdjustEffect = on(true) },
    -- Open play.
    Default = { Bloom = on(true, true) },
    -- Dead-ball scenes: the athlete in focus stands out from a blurred stadium.
    DeadBall = { Bloom = on(true), DepthOfField = on(true), RadialBlur = on(false) },
}
