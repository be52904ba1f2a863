-- A figure's shadow is its "shadow" child, which its controller points along the sun, rather than the sun's shadow
-- map. At the highest quality by day, the figures that register for it cast the projected shadow instead.
local Renderer = typeof(CS.Engine.Renderer)

local FigureShadow = {}

function FigureShadow.shade(figure, projected)
    for _, part in ipairs({ "body", "head" }) do
        figure.transform:Find(part):GetComponent(Renderer).shadowCastingMode = CS.Engine.ShadowCastingMode.Off
    end
    figure:AddComponent(typeof(CS.PlayerShadowCtrl))
    if projected then
        figure.transform:Find("shadow").sceneObject:AddComponent(typeof(CS.ShadowHandler))
    end
end

-- The ball's blob, a disc under it, is its shadow; flattened along the sun it casts the ball's projected shadow.
function FigureShadow.shadeBall(ball)
    ball.transform:Find("ball"):GetComponent(Renderer).shadowCastingMode = CS.Engine.ShadowCastingMode.Off
    ball.transform:Find("shadow").sceneObject:AddComponent(typeof(CS.ShadowHandler))
end

return FigureShadow
