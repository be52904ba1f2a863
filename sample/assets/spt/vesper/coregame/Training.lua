-- The training camp's match: three scenes, each with one key moment for the user. A scene starts with a frame that
-- names it; when the next such frame names the same scene, the user failed it and plays it again, and when it names
-- another, the scene before was passed. Slots as in Passage: 0 to 10 the user's team, attacking the goal at y 55.
local Records = require("vesper.coregame.Records")

local Training = {}

-- Everybody not named in `places` ({slot = {x, y}}) waits on the touchline beside his place, out of the scene.
local function lineUp(match, places)
    for slot = 0, 21 do
        local athlete = match.athletes[slot]
        local spot = places[slot] or {athlete.base.x < 0 and -33 or 33, athlete.base.y}
        match:place(slot, spot[1], spot[2])
    end
end

-- The scene's frame, the players in their places, and normal play with `taker` on the ball.
local function scene(match, index, ball, places, taker, play)
    local id = match.trainingScenes[index].sceneId
    match:spot(ball[1], ball[2])
    match:keyFrame("TrainingCampNormalPlayOn", {sceneId = id})
    lineUp(match, places)
    match:settle(6)
    match.ball.holder = taker
    match:playOn({}, taker, play)
    match:wait(2)
end

-- The free kick in front of the area, drawn over the wall; it goes in.
local function freeKick(match)
    scene(match, 1, {2, 33}, {[4] = {2, 32}, [1] = {-4, 40}, [3] = {6, 41}, [15] = {2, 42}, [16] = {3, 42},
                                    [17] = {1, 42}, [11] = {0, 54}}, 4, function()
        match:shoot(4, {x = 3.2, y = 55, height = 1.6}, "Goal", 0.8, {drawn = true})
        match:goal(4, {x = 3.2, y = 56.6})
    end)
end

-- The opponents' forward shoots from the edge of the area for the user to save. `result` is how it ends.
local function save(match, result)
    scene(match, 2, {-3, -38}, {[20] = {-3, -37}, [0] = {0, -53}, [21] = {-6, -30}, [8] = {4, -36}}, 20,
          function()
              match:shoot(20, {x = 1.5, y = -55, height = 1.2}, result, 0.8, {save = {0, "GK_DiveR"},
                                                                             drawnSave = true})
              if result == "Goal" then
                  match:goal(20, {x = 1.5, y = -56.6})
              end
          end)
end

-- The user's forward, alone on the edge of the area, draws his shot past the keeper.
local function finish(match)
    scene(match, 3, {2, 36}, {[1] = {2, 35}, [11] = {0, 54}, [13] = {6, 40}}, 1, function()
        match:shoot(1, {x = -2.5, y = 55, height = 0.6}, "Goal", 0.7, {drawn = true})
        match:goal(1, {x = -2.5, y = 56.6})
    end)
end

-- The records before the first scene, and the kick-off that the match interface opens the match on.
local function opening(match)
    for _, side in ipairs({"Player", "Opponent"}) do
        Records.team(side, match.time, false)
    end
    Records.notice(match.time, false, 0)
    Records.questProgress(match.time, {})
    match.stage = "FirstHalf"
    lineUp(match, {})
    match:spot(0, 0)
    match:keyFrame("NontimedKickOff")
    match:settle(3)
end

-- The first save goes in, so the user tries it once more and keeps the second out.
Training.scenes = {
    opening, freeKick, function(match) save(match, "Goal") end, function(match) save(match, "Catched") end, finish,
}

function Training.isTraining(initializer)
    return initializer.baseInfo ~= nil and initializer.baseInfo.trainingCampScenesInfo ~= nil
end

-- The plays of the scenes that the initializer lists, each named by its "sceneId".
function Training.plays(match, initializer)
    match.trainingScenes = initializer.baseInfo.trainingCampScenesInfo
    return Training.scenes
end

return Training
