-- Shows what a web server answers. The address comes from the environment, so that a test can pick the port.
local HttpRequest = CS.Quarrix.VantelFramework.HttpRequest

local url = os.getenv("GREETING_URL") or "http://127.0.0.1:8000/greeting.txt"

local Hello = {}

-- Each value that the steps yield is waited for, as a routine of the component waits for it.
local function run(self, steps)
    local thread = coroutine.wrap(steps)
    self.___cs:BehavCoroutine({ Resume = function() return thread(self) end })
end

function Hello:start()
    self.___ex.label.text = "Asking " .. url
    run(self, function()
        local request = HttpRequest(url)
        request.Timeout = 5000
        coroutine.yield(request:StartRequestAsync())
        local answer = request.Error or request:ParseResponse()
        self.___ex.label.text = answer
        print("The server said: " .. answer)
    end)
end

function Hello:_onDestroy()
end

return Hello
