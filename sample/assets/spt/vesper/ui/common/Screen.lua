-- The base of the modules that script-bound components run.
local Screen = {}

function Screen.extend()
    return setmetatable({}, { __index = Screen })
end

-- The client calls this after onDestroy, and warns about a module that lacks it.
function Screen:_onDestroy()
end

return Screen
