-- The sample's coaches, by their id as text.
return {
    ["1"] = {t_name = "coach_Halden", picIndex = "Halden"},
    ["2"] = {t_name = "coach_Brask", picIndex = "Brask"},
}
