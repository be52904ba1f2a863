-- The figures. lod2hair names the low-detail hair mesh, skin and hair texture; a "Blad" mesh has no texture.
return {
    Tovik = {
        height = 180, somatotype = 2, kitName = "TOVIK",
        headID = "1002", newHairID = "1002", skinID = "1", beardID = "0", lod2hair = "Short_1_Brown",
    },
    Halden = {
        height = 188, somatotype = 3, kitName = "HALDEN",
        headID = "1003", newHairID = "1005", skinID = "2", beardID = "1", lod2hair = "Curly_2_Black",
    },
    Marek = {
        height = 173, somatotype = 1, kitName = "MAREK",
        headID = "1004", newHairID = "1000", skinID = "3", beardID = "2", lod2hair = "Blad_3",
    },
    -- The referees' looks.
    MMarvek102 = {height = 182, somatotype = 2, headID = "1002", newHairID = "1000", skinID = "1", beardID = "0"},
    MMarvek104 = {height = 178, somatotype = 3, headID = "1003", newHairID = "1005", skinID = "2", beardID = "0"},
    MMarvek109 = {height = 185, somatotype = 1, headID = "1004", newHairID = "1000", skinID = "3", beardID = "0"},
    MToruno411 = {height = 176, somatotype = 2, headID = "1002", newHairID = "1002", skinID = "Tovik", beardID = "0"},
}
