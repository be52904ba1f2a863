-- The cards of computer-controlled teams.
return {
    Nalvor = {name = "Nalvor", picIndex = "Nalvor", t_name = "card_Nalvor"},
    Orsik = {name = "Orsik", picIndex = "Orsik", t_name = "card_Orsik", modelID = "Marek"},
    Pelmar = {name = "Pelmar", picIndex = "Pelmar", t_name = "card_Pelmar", modelID = "Halden"},
    Quenvar = {name = "Quenvar", picIndex = "Quenvar", t_name = "card_Quenvar"},
    Rusvik = {name = "Rusvik", picIndex = "Rusvik", t_name = "card_Rusvik", modelID = "Marek"},
    Selmor = {name = "Selmor", picIndex = "Selmor", t_name = "card_Selmor", modelID = "Halden"},
    Tarnek = {name = "Tarnek", picIndex = "Tarnek", t_name = "card_Tarnek"},
    Ulvar = {name = "Ulvar", picIndex = "Ulvar", t_name = "card_Ulvar", modelID = "Marek"},
    Vesmik = {name = "Vesmik", picIndex = "Vesmik", t_name = "card_Vesmik", modelID = "Halden"},
    Wendrel = {name = "Wendrel", picIndex = "Wendrel", t_name = "card_Wendrel"},
    Xandor = {name = "Xandor", picIndex = "Xandor", t_name = "card_Xandor", modelID = "Marek"},
    Yorvik = {name = "Yorvik", picIndex = "Yorvik", t_name = "card_Yorvik", modelID = "Halden"},
    Zelmar = {name = "Zelmar", picIndex = "Zelmar", t_name = "card_Zelmar"},
    Ambrek = {name = "Ambrek", picIndex = "Ambrek", t_name = "card_Ambrek", modelID = "Marek"},
}
