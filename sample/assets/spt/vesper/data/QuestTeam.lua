-- The quest stages by stage id. A row's "playerGoalIfShootOnGoal" is "1" when a shot on target must end in a goal.
return {
    stage_1_1 = { playerGoalIfShootOnGoal = "1" },
    stage_1_2 = { playerGoalIfShootOnGoal = "0" },
}
