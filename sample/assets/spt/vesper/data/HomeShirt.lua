-- Every kit of the game. The client picks away and keeper kits from here so that nobody can be confused, and falls
-- back on CorvaneAway, PellavistaGK, BrenoxAway and CorvaneGK.
local function kit(use, main, second, numbers)
    return {
        isGK = use == "keeper" and 1 or 0,
        isAway = use == "away" and 1 or 0,
        -- 1 lets only the main colour count, for clashes and for the crowd.
        checkChanel = main == second and 1 or 0,
        namePosition = 1,
        mask = "Stripes",
        maskRedChannel = main,
        maskGreenChannel = second,
        maskBlueChannel = numbers,
        backNumColor = numbers,
        trouNumColor = numbers,
    }
end

local white, black = "1,1,1", "0,0,0"

return {
    CorvaneHome = kit("home", "0.8,0.1,0.1", "0.1,0.1,0.1", white),
    BrenoxHome = kit("home", "0.2,0.5,0.95", "0.2,0.5,0.95", white),
    CorvaneAway = kit("away", white, white, black),
    BrenoxAway = kit("away", "0.05,0.05,0.3", "0.05,0.05,0.3", white),
    -- The training camp's opponents.
    Middle01Gray = kit("home", "0.55,0.57,0.6", "0.55,0.57,0.6", black),
    HarbourAway = kit("away", "1,0.55,0", "1,0.55,0", black),
    PellavistaGK = kit("keeper", "0.1,0.9,0.6", "0.1,0.9,0.6", black),
    CorvaneGK = kit("keeper", "0.95,0.85,0.1", "0.95,0.85,0.1", black),
    HarbourGK = kit("keeper", "0.1,0.45,0.1", "0.1,0.45,0.1", white),
    OrchardGK = kit("keeper", "0.9,0.4,0.9", "0.9,0.4,0.9", black),
}
