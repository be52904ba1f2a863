-- The script side of the member sweep. It finds host types and uses their members the way the scripts of its world
-- do, each use inside pcall, and keeps what they give for later calls. The host decides what to use and how.
--
-- Its chunk takes the world's name ("menus" or "match"), the host's odd values (a destroyed scene object, a
-- destroyed component) and whether the menus' classes open their non-public members; it gives the function `use` and
-- the number of odd values.
local world, destroyedObject, destroyedComponent, opensHidden = ...
local isMenus = world == "menus"
local root = isMenus and CS or clr

local odd = {n = 0}
local function add(value)
    odd.n = odd.n + 1
    odd[odd.n] = value
end

local hasSockets, sockets = pcall(require, "socket.core")
local socket = hasSockets and type(sockets) == "table" and sockets.tcp and sockets.tcp() or nil
local long = string.rep("sweep", 209716)

add(nil)
add(true)
add(false)
for _, number in ipairs({0, -1, 1, 0.5, 7, 1e308, -1e308, 2 ^ 53, -2 ^ 53, 2 ^ 63, -2 ^ 63, 2 ^ 31, -2 ^ 31 - 1, 2 ^ 32,
    0 / 0, 1 / 0, -1 / 0}) do
    add(number)
end
for _, text in ipairs({"", "0", "-1", "1e308", "nan", "sweep", "sweep/inner.txt", "\0", "\255\254", "%s%n{}", long}) do
    add(text)
end
add({})
add({1, 2, 3})
add({x = 1, y = 2, z = 3, r = 1, g = 1, b = 1, a = 1})
add(setmetatable({}, {__index = function() error("raised by a table") end}))
add(function() end)
add(function() error("raised by a function") end)
add(function(...)
    collectgarbage("step")
    return ...
end)
add(coroutine.create(function() end))
add(io.stdout)
add(socket)
add(destroyedObject)
add(destroyedComponent)

local fitting = {
    number = 1,
    bool = true,
    text = "sweep",
    ["function"] = function(...) return ... end,
    table = {},
    plus = "+",
    minus = "-",
}

local classes = {}
local function class(path)
    local found = classes[path]
    if found == nil then
        local ok, value = pcall(function()
            local step = root
            for name in path:gmatch("[^/]+") do
                step = step[name]
            end
            return step
        end)
        -- clr answers an unknown name with a namespace table.
        found = ok and value ~= nil and (isMenus or type(value) == "userdata") and value or false
        if found and opensHidden then
            pcall(vesper.private_accessible, found)
        end
        classes[path] = found
    end
    return found or nil
end

-- Instances by the registry's name of the type that the member declared; the host knows how many each holds.
local limit = 6
local pool = {}
local function keep(key, value)
    if key == "" or type(value) ~= "userdata" then
        return false
    end
    local list = pool[key]
    if not list then
        list = {n = 0, next = 0}
        pool[key] = list
    end
    if list.n < limit then
        list.n = list.n + 1
        list[list.n] = value
        return true
    end
    list.next = list.next % limit + 1
    list[list.next] = value
    return false
end

local function default(cls)
    local ok, value = pcall(cls)
    return ok and value or nil
end

-- "o<index>" an odd value, "f<kind>" a fitting one, "i<key>#<k>" a kept instance, "t<path>" a type, "d<path>" a
-- new value of a type made without arguments.
local function value(wanted)
    local code, rest = wanted:sub(1, 1), wanted:sub(2)
    if code == "o" then
        return odd[tonumber(rest)]
    elseif code == "f" then
        return fitting[rest]
    elseif code == "i" then
        local key, k = rest:match("^(.*)#(%d+)$")
        local list = pool[key]
        return list and list[tonumber(k) % list.n + 1]
    end
    local cls = class(rest)
    if not cls then
        return nil
    elseif code == "t" then
        return isMenus and typeof(cls) or cls
    end
    return default(cls)
end

local operators = {
    op_Addition = function(a, b) return a + b end,
    op_Subtraction = function(a, b) return a - b end,
    op_Multiply = function(a, b) return a * b end,
    op_Division = function(a, b) return a / b end,
    op_UnaryNegation = function(a) return -a end,
    op_Equality = function(a, b) return a == b end,
    op_LessThan = function(a, b) return a < b end,
    op_LessThanOrEqual = function(a, b) return a <= b end,
}

local function method(self, name, receiver, ...)
    local call = self[name]
    if isMenus then
        return call(receiver, ...)
    elseif not rawequal(receiver, self) then
        call = call.___bind(receiver)
    end
    return call(...)
end

local function subscribe(self, name, static, operation, handler)
    if isMenus then
        if static then
            return self[name](operation, handler)
        end
        return self[name](self, operation, handler)
    end
    local event = self[name]
    if operation == "-" then
        return event - handler
    end
    return event + handler
end

local uses = {
    new = function(cls, _, _, ...) return cls(...) end,
    static = function(cls, _, name, ...) return cls[name](...) end,
    operator = function(cls, _, name, ...)
        local apply = operators[name]
        if apply then
            return apply(...)
        end
        return cls[name](...)
    end,
    method = function(_, self, name, receiver, ...) return method(self, name, value(receiver), ...) end,
    get = function(_, self, name) return self[name] end,
    set = function(_, self, name, stored) self[name] = stored end,
    index = function(_, self, _, key) return self[key] end,
    store = function(_, self, _, key, stored) self[key] = stored end,
    event = function(cls, self, name, ...) return subscribe(self, name, rawequal(self, cls), ...) end,
}

-- (kind, type's path, member, key, owner, receiver or operation, arguments...): "missing" when the type is not
-- there, else "ok" or "failed", whether the result was kept, and the error: its text, or "!" and the type of a value
-- raised that is no text.
local function use(kind, path, name, key, owner, ...)
    local cls = class(path)
    if not cls then
        return "missing", false
    end
    local apply = uses[kind]
    local self = owner == "" and cls or value(owner)
    local packed = {n = select("#", ...)}
    for position = 1, packed.n do
        local wanted = select(position, ...)
        packed[position] = (kind == "method" and position == 1) and wanted or value(wanted)
    end
    local ok, result = pcall(apply, cls, self, name, unpack(packed, 1, packed.n))
    -- A collector told to run without pause slows every later use down, but is no fault.
    collectgarbage("restart")
    collectgarbage("setpause", 200)
    collectgarbage("setstepmul", 200)
    if not ok then
        return "failed", false, type(result) == "string" and result or "!" .. type(result)
    end
    return "ok", keep(key, result)
end

return use, odd.n
