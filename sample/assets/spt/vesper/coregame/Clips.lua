-- The base-layer states of the sample's match controller that the simulation plays, with their lengths and ball
-- touches in the simulation's 0.1 s animation frames. They follow the sample's clips (sample/art/clips.py).
local Clips = {}

-- name = {frames, first touch, last touch}; a state without touches is played without the ball.
Clips.states = {
    A01 = {20}, W01 = {12},
    RunJog_jmnaaedje = {8}, B_R001 = {6}, B_R007 = {6}, B_R006 = {6},
    B_D006 = {8, 1, 1}, DribbleRun_nkfhmiojf = {7, 1, 1},
    P01 = {10, 4, 4}, S01 = {12, 5, 5}, H01 = {10, 4, 4}, T01 = {14, 5, 5}, C01 = {6, 3, 3},
    GK_DiveL = {15, 5, 5}, GK_DiveR = {15, 5, 5}, GK_Catch = {10, 3, 3}, GK_Throw = {14, 1, 8},
    ThrowIn = {16, 1, 10}, Celebrate = {20},
}

-- Where the ball lies at a touch, beside the athlete: metres to his right (x) and ahead (y), and its height.
local reach = {
    H01 = {0, 0.2, 1.9}, GK_Catch = {0, 0.45, 1.1}, GK_DiveL = {-1.6, 0.2, 0.9}, GK_DiveR = {1.6, 0.2, 0.9},
    GK_Throw = {0.2, 0.1, 1.6}, ThrowIn = {0, 0.1, 2.2},
}

function Clips.touch(name)
    return reach[name] or {0.1, 0.45, 0.11}
end

-- The seconds from an action's start to its first and last touch.
function Clips.touchTimes(name)
    local state = Clips.states[name]
    return (state[2] or 0) * 0.1, (state[3] or 0) * 0.1
end

-- The currentAnimation that the bridge reads for an action in this state.
function Clips.animation(name, hasBall)
    local state = assert(Clips.states[name], name)
    local info = {name = name, totalFrame = state[1]}
    if hasBall then
        local offset = Clips.touch(name)
        for key, frame in pairs({firstTouch = state[2], lastTouch = state[3]}) do
            info[key] = frame
            info[key .. "BallPosition"] = {x = offset[1], y = offset[2]}
            info[key .. "BallHeight"] = offset[3]
        end
    end
    return {animationInfo = info, hasBall = hasBall or false, transitionDuration = 0.2}
end

return Clips
