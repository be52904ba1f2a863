-- Points the client's lookup of coach-skill icons at this package's own picture, and shows one such icon.
local AssetFinder = CS.AssetFinderCs

local Hello = {}

function Hello:start()
    vesper.hotfix(AssetFinder, "GetCoachSkillIconPath", function(iconId)
        return "Assets/QuarrixRes/Hello/" .. iconId .. ".png"
    end)
    -- The client's GetCoachSkillIcon asks GetCoachSkillIconPath for the path, and so gets the patched one.
    local icon = AssetFinder.GetCoachSkillIcon("Badge")
    vesper.hotfix(AssetFinder, "GetCoachSkillIconPath", nil)

    local badge = CS.Engine.SceneObject("Badge")
    badge.transform:SetParent(self.___cs.transform, false)
    local image = badge:AddComponent(typeof(CS.Engine.UI.Image))
    image.sprite = icon
    image.transform.anchoredPosition = CS.Engine.Vector2(0, 160)
    image.transform.sizeDelta = CS.Engine.Vector2(128, 128)
    self.___ex.label.text = "The icon is " .. icon.name
    local unpatched = AssetFinder.GetCoachSkillIcon("Badge")
    print("The patched icon is " .. icon.name .. ", and without the patch it is " .. tostring(unpatched))
end

function Hello:_onDestroy()
end

return Hello
