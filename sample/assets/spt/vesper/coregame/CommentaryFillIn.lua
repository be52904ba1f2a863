-- The clips that another clip completes: 0 the shooter's name said calmly, 1 excitedly, 2 the score; at position 0
-- before the clip, else after it.
return {
    GoalNormal = {fillin_type = 1, fillin_position = 0},
    ShootCalm = {fillin_type = 0, fillin_position = 1},
    FinalResult = {fillin_type = 2, fillin_position = 1},
    ["1stHalfEndResult"] = {fillin_type = 2, fillin_position = 1},
}
