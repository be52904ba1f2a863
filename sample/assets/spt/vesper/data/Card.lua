-- The cards of users' and robots' teams. One without a modelID has the figure "Tovik".
return {
    Dravimor = {name = "Dravimor", picIndex = "Dravimor", t_name = "card_Dravimor", modelID = "Halden"},
    Askel = {name = "Askel", picIndex = "Askel", t_name = "card_Askel"},
    Brunmar = {name = "Brunmar", picIndex = "Brunmar", t_name = "card_Brunmar", modelID = "Marek"},
    Corvik = {name = "Corvik", picIndex = "Corvik", t_name = "card_Corvik", modelID = "Halden"},
    Delvaro = {name = "Delvaro", picIndex = "Delvaro", t_name = "card_Delvaro"},
    Eskian = {name = "Eskian", picIndex = "Eskian", t_name = "card_Eskian", modelID = "Marek"},
    Falmor = {name = "Falmor", picIndex = "Falmor", t_name = "card_Falmor", modelID = "Halden"},
    Grenvik = {name = "Grenvik", picIndex = "Grenvik", t_name = "card_Grenvik"},
    Holvar = {name = "Holvar", picIndex = "Holvar", t_name = "card_Holvar", modelID = "Marek"},
    Istrel = {name = "Istrel", picIndex = "Istrel", t_name = "card_Istrel", modelID = "Halden"},
    Jorvane = {name = "Jorvane", picIndex = "Jorvane", t_name = "card_Jorvane"},
    Kelmor = {name = "Kelmor", picIndex = "Kelmor", t_name = "card_Kelmor", modelID = "Marek"},
    Lunvik = {name = "Lunvik", picIndex = "Lunvik", t_name = "card_Lunvik", modelID = "Halden"},
    Morsk = {name = "Morsk", picIndex = "Morsk", t_name = "card_Morsk"},
}
