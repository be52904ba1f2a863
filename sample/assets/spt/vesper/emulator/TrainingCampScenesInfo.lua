-- The training camp's scenes as the match camera opens them: the first frames the athlete who takes the first ball.
-- Positions are pitch metres, as the simulation places the athletes.
return {
    {stateName = "TrainingCampNormalPlayOn", activeAthletesInfo = {player = {{catchBallSeq = 1, initPosition = {x = 2, y = 32}}}}},
    {stateName = "TrainingCampNormalPlayOn", activeAthletesInfo = {opponent = {{catchBallSeq = 1, initPosition = {x = -3, y = -37}}}}},
    {stateName = "TrainingCampNormalPlayOn", activeAthletesInfo = {player = {{catchBallSeq = 1, initPosition = {x = 2, y = 35}}}}},
}
