-- Delivers the events that other threads have raised, once a frame. Its component also gives the Lua world its
-- housekeeping tick, whatever screen is shown.
local EventPump = require("ui.common.Screen").extend()

function EventPump.install()
    local object = CS.Engine.SceneObject("EventPump")
    object:SetActive(false)
    local bound = object:AddComponent(typeof(CS.LuaBehaviour))
    bound.InitLuaPath = "ui.common.EventPump"
    object:AddComponent(typeof(CS.LuaBehaviourUpdate)).luaBehaviour = bound
    object:SetActive(true)
    CS.Quarrix.VantelFramework.ResManager.DontDestroyOnLoad(object, true)
end

function EventPump:update()
    luaevt.delayed()
end

return EventPump
