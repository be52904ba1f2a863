-- The guide stages in which the match interface points at its menu's accelerate and skip buttons.
return {
    accelerateGuideStageId = "stage_1_1",
    skipGuideStageId = "stage_1_2",
}
