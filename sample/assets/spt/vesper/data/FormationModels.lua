-- The preset tactics, by id as text. The computer keeps those with isAiTactic for itself.
local function preset(name, rhythm, mentality, isAiTactic)
    return {
        customize = 0, isAiTactic = isAiTactic or 0, t_name = name, passTactic = 3, attackRhythm = rhythm,
        attackEmphasis = 3, attackEmphasisDetail = 0, cooperatingDefense = 2, attackMentality = mentality,
    }
end

return {
    ["1"] = preset("tactic_balanced", 3, 3),
    ["2"] = preset("tactic_wings", 4, 4),
    ["3"] = preset("tactic_counter", 2, 2),
    ["4"] = preset("tactic_possession", 3, 3),
    ["5"] = preset("tactic_all_out", 5, 5),
    ["9"] = preset("tactic_park_the_bus", 1, 1, 1),
}
