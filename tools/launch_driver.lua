-- Drives the sample without a user: `require("LaunchDriver").install(goal)` at the end of its main.lua. With the goal
-- "menu" the client quits once the menu shows; with "match" it kicks off there, and quits once the match is
-- over; with "play" it kicks off and stays after the match, until it is stopped. Each step writes a line, with the
-- high-water mark of the resident set, at the frame it happens.
local Driver = require("ui.common.Screen").extend()

local goal = "menu"

local function say(what)
    local status = io.open("/proc/self/status"):read("*a")
    io.stdout:write(what, ", peak kB: ", status:match("VmHWM:%s*(%d+) kB"), "\n")
    io.stdout:flush()
end

local function shown(name)
    local object = CS.Engine.SceneObject.Find(name)
    return object and object.activeInHierarchy and object
end

-- The simulation waits at its game over, and the clock has shown all that it sent.
local function over()
    local DataProvider = CS.CoreGame.DataProvider
    local clock = CS.TimeLine.Exists() and CS.TimeLine.GetInstance()
    return clock and DataProvider.operationJson:find("GameOver") and clock:TLMatchTime() >= DataProvider.latestTime
end

function Driver.install(wanted)
    goal = wanted
    local object = CS.Engine.SceneObject("LaunchDriver")
    object:SetActive(false)
    local bound = object:AddComponent(typeof(CS.LuaBehaviour))
    bound.InitLuaPath = "LaunchDriver"
    object:AddComponent(typeof(CS.LuaBehaviourUpdate)).luaBehaviour = bound
    object:SetActive(true)
    CS.Quarrix.VantelFramework.ResManager.DontDestroyOnLoad(object, true)
end

function Driver:update()
    if not self.kickedOff then
        local button = shown("menu_kick_off")
        if not button then
            return
        end
        say("The menu shows")
        if goal == "menu" then
            return CS.Engine.Application.Quit(0)
        end
        self.kickedOff = true
        button:GetComponent(typeof(CS.Engine.UI.Button)).onClick:Invoke()
    elseif not self.playing then
        if CS.TimeLine.Exists() and CS.TimeLine.GetInstance():TLMatchTime() > 0 then
            self.playing = true
            -- Reading a pixel draws the frame, as a window would show it.
            CS.Engine.Texture2D(1, 1):ReadPixels(CS.Engine.Rect(0, 0, 1, 1), 0, 0)
            say("The first frame of play is drawn")
        end
    elseif not self.over and over() then
        self.over = true
        say("The match is over")
        if goal == "match" then
            CS.Engine.Application.Quit(0)
        end
    end
end

return Driver
