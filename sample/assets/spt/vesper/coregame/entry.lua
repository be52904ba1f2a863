-- The simulation's entry. It runs on the match worker, in a Lua world of its own.
local Passage = require("vesper.coregame.Passage")

-- The keeper's limb (a SaveIKGoal) for each saving animation. One that is not listed uses both hands.
SaveActionIK = {GK_DiveL = 2, GK_DiveR = 4}

-- Turns a script's error, or that of a call into the client, into text.
function dump(problem)
    return tostring(problem)
end

-- QX_SAMPLE_SLOW_MATCH=1 has the simulation fall behind the clock for a while, as a slow device's would.
-- QX_SAMPLE_DRAWN_SHOTS=1 has the free kick and an opponents' shot wait for the user's finger.
local function options()
    return {slow = os.getenv("QX_SAMPLE_SLOW_MATCH") == "1", slowFrom = 20, slowTo = 30,
            drawnShots = os.getenv("QX_SAMPLE_DRAWN_SHOTS") == "1"}
end

matchManager = {}

function matchManager:main()
    local match = Passage.play(json.decode(clr.EmulatorInput.GetInstance().GetInitializerJson()), options())
    -- Returning would drop the records that the presentation has not taken yet. The whole match's statistics go
    -- with the note, for menus that cannot wait for the last key frame: those of a skipped match.
    clr.CoreGame.DataProvider.operationJson = json.encode({kind = "GameOver", statistics = match.tally:statistics(match)})
    while not clr.CoreGame.CoreGameController.NeedToStop() do
        clr.CoreGame.DataProvider.Wait()
    end
end
