-- The training camp's scenes in order: the simulation names each by its id, and the match camera opens the first on
-- the athlete who takes the first ball. Positions are pitch metres.
local function scene(sceneId, side, x, y)
    return {sceneId = sceneId, stateName = "TrainingCampNormalPlayOn",
            activeAthletesInfo = {[side] = {{catchBallSeq = 1, initPosition = {x = x, y = y}}}}}
end

return {scene("shoot", "player", 2, 32), scene("save", "opponent", -3, -37), scene("finish", "player", 2, 35)}
