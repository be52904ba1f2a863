-- The simulation's entry. It runs on the match worker, in a Lua world of its own.
local Passage = require("vesper.coregame.Passage")

-- The keeper's limb for each saving animation. One that is not listed uses both hands.
SaveActionIK = {}

-- Turns a script's error, or that of a call into the client, into text.
function dump(problem)
    return tostring(problem)
end

matchManager = {}

function matchManager:main()
    Passage.play(json.decode(clr.EmulatorInput.GetInstance().GetInitializerJson()))
    -- Returning would drop the records that the presentation has not taken yet.
    while not clr.CoreGame.CoreGameController.NeedToStop() do
        clr.CoreGame.DataProvider.Wait()
    end
end
