local Loading = require("ui.common.Screen").extend()

-- The athletes' controllers and clips are made ready before the match scene, and let go after it (Match.lua).
function Loading:start()
    local animators = CS.MatchAnimatorCtrl.GetInstance()
    if animators.Start then
        animators:Start()
    end
    res.LoadScene("Assets/QuarrixRes/Game/Scenes/Match.vantel")
end

return Loading
