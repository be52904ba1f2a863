-- What an athlete calls when he wants the ball, by condition and card id ("default" for any); "t_text" is a key of
-- data.Translation.
return {
    { condition = "free", playerID = "default", t_text = "call_ball_free" },
    { condition = "free", playerID = "Dravimor", t_text = "call_ball_striker" },
}
