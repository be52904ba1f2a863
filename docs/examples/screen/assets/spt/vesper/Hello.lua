-- The module of the scene's script-bound component. `self` is the instance table of one component.
local Hello = {}

function Hello:start()
    self.___ex.label.text = "Hello from Lua"
    print("The screen is shown.")
end

function Hello:_onDestroy()
end

return Hello
