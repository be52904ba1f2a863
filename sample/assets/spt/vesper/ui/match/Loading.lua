local Loading = require("ui.common.Screen").extend()

function Loading:start()
    res.LoadScene("Assets/QuarrixRes/Game/Scenes/Match.vantel")
end

return Loading
