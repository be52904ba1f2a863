-- The athletes' skills of the sample, by skill id: their names and icons on the labels, and their buff notices.
return {
    D01 = {
        t_skillName = "skill_D01", picIndex = "D01", plusPicIndex = "D01_plus", skillType = 1, plusType = 1,
        skillBaseID = "D01", buffToMan = 1, t_buffDesc = "skill_D01_buff", buffPicture = {1},
    },
    C01 = {
        t_skillName = "skill_C01", picIndex = "C01", plusPicIndex = "C01_plus", skillType = 2, plusType = 2,
        skillBaseID = "C01", buffToMan = 1, t_buffDesc = "skill_C01_buff", buffPicture = {1},
    },
}
