-- The base of the modules that script-bound components run.
local Screen = {}

function Screen.extend()
    return setmetatable({}, { __index = Screen })
end

-- Adds a button below the others, under the extra value "buttons". A click calls action(self).
function Screen:addButton(key, action)
    self.buttonCount = self.buttonCount or 0
    local template = CS.Quarrix.VantelFramework.ResManager.LoadRes("Assets/QuarrixRes/Game/UI/MenuButton.prefab")
    local button = CS.Engine.EngineObject.Instantiate(template, self.___ex.buttons, false)
    button.name = key
    button.transform.anchoredPosition = CS.Engine.Vector2(0, 40 - 84 * self.buttonCount)
    button:GetComponentInChildren(typeof(CS.Engine.UI.Text)).text = CS.transstr({ key })
    button:GetComponent(typeof(CS.Engine.UI.Button)).onClick:AddListener(function()
        CS.UISoundManager.Play("Click.wav")
        action(self)
    end)
    self.buttonCount = self.buttonCount + 1
end

-- The client calls this after onDestroy, and warns about a module that lacks it.
function Screen:_onDestroy()
end

return Screen
