-- The training camp's stages by number written as text. Every value but "pos" is a key of data.Translation;
-- "t_dialog" is one of the language pack. A "pos" other than 0 shows the stage's tips at the top of the screen.
return {
    ["1"] = {
        t_name = "training_shoot_name", t_target = "training_shoot_target", t_desc = "training_shoot_desc",
        t_desc1_title = "training_shoot_step1_title", t_desc1 = "training_shoot_step1",
        t_tip1 = "training_shoot_tip1", t_dialog = "training_shoot_dialog", pos = 1,
    },
    ["2"] = {
        t_name = "training_save_name", t_target = "training_save_target", t_desc = "training_save_desc",
        t_desc1_title = "training_save_step1_title", t_desc1 = "training_save_step1",
        t_tip1 = "training_save_tip1", t_dialog = "training_save_dialog", pos = 0,
    },
    ["3"] = {
        t_name = "training_finish_name", t_target = "training_finish_target", t_desc = "training_finish_desc",
        t_desc1_title = "training_finish_step1_title", t_desc1 = "training_finish_step1",
        t_tip1 = "training_finish_tip1", t_dialog = "training_finish_dialog", pos = 1,
    },
}
