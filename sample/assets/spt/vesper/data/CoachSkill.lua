-- The sample's coach skills: one that counts down (its minutes are the third effect), one whose casts stack.
return {
    CoachPressing = {
        t_skillName = "coachSkill_pressing", t_desc = "coachSkill_pressing_desc",
        t_speakContent = "coachSkill_pressing_shout", skillPic = "Pressing",
        isRepeatedly = 0, superposition = 0, countdown = 1,
    },
    CoachRally = {
        t_skillName = "coachSkill_rally", t_desc = "coachSkill_rally_desc",
        t_speakContent = "coachSkill_rally_shout", skillPic = "Rally",
        isRepeatedly = 1, superposition = 1, countdown = 0,
    },
}
