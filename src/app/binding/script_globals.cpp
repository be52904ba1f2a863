/*
 * Fills the globals of a new environment with log functions, text templates and the helpers
 * written in Lua. The log functions are native closures over a constant table, and the rest is
 * script text that runs once through DoString. The init chunk builds on `CS` and on functions of
 * `vesper`, so those must exist before it runs.
 */
#include "app/binding/script_globals.h"

#include "app/binding/lua_env.h"
#include "app/binding/translator/object_translator.h"
#include "foundation/logging/glog.h"
#include "platform/lua/protected_access.h"

namespace qx::Vesper::ScriptGlobals {

namespace {

struct LogFunction {
    const char* name;
    bool (*isEnabled)();
    void (*log)(const Value& message, const Value& context);
};

constexpr LogFunction logFunctions[] = {
    {"print", GLog::IsLogInfoEnabled, GLog::LogInfo},
    {"GLogInfo", GLog::IsLogInfoEnabled, GLog::LogInfo},
    {"GLogError", GLog::IsLogErrorEnabled, GLog::LogError},
    {"GLogWarning", GLog::IsLogWarningEnabled, GLog::LogWarning},
};

// Joins the arguments as Lua's own `print` does: 1, nil, "a" give "1", "nil" and "a" with tabs
// between. The count is taken before anything is pushed, since the pushes raise the top.
std::string JoinArguments(lua_State* L) {
    const int count = lua_gettop(L);
    // `tostring` is looked up at each call, so a script's replacement of the global takes effect.
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_pushliteral(L, "tostring");
    if (!Lua::ProtectedGet(L) || lua_isnil(L, -1))
        throw ScriptError("can not get tostring in print:");
    std::string text;
    for (int index = 1; index <= count; ++index) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, index);
        lua_call(L, 1, 1);
        text.append(index > 1 ? "\t" : "").append(Lua::TextAt(L, -1));
        lua_pop(L, 1);
    }
    return text;
}

// The text "a<%=x%>b" compiles to `__write("a")`, `__write(x)` and `__write("b")`, where %q keeps
// quotes and line breaks intact. Each execution gives the function a fresh environment, so globals
// that the template assigns do not reach `_G`. A parameter that is false still hides a global of
// that name; only nil falls through.
constexpr std::string_view templates = R"lua(
template = {}

function template.compile(text)
    local code, rest = {"local __write = ..."}, 1
    for literal, mark, source, after in text:gmatch("(.-)<%%(=?)(.-)%%>()") do
        code[#code + 1] = ("__write(%q)"):format(literal)
        code[#code + 1] = mark == "=" and "__write(" .. source .. ")" or source
        rest = after
    end
    code[#code + 1] = ("__write(%q)"):format(text:sub(rest))
    return assert(loadstring(table.concat(code, "\n"), "template"))
end

function template.execute(compiled, parameters)
    local pieces = {}
    setfenv(compiled, setmetatable({}, {__index = function(_, name)
        local value = parameters and parameters[name]
        if value == nil then return _G[name] end
        return value
    end}))
    compiled(function(value) pieces[#pieces + 1] = tostring(value) end)
    return table.concat(pieces)
end
)lua";

// `CS.A.B` asks import_type for "A", then for "A.B". A name that is no type becomes a nested
// table, so a misspelt one fails only when called. A successful import must itself have stored the
// class, as the final rawget reads it. In `vesper.hotfix`, a missing function becomes false, since
// a nil would drop the entry from the table, and is then passed on as nil. Overload 0 must be
// accessible, while for 1 to 99 the first error ends the loop.
constexpr std::string_view init_vesper = R"lua(
local rawget, rawset, setmetatable, import_type, access = rawget, rawset, setmetatable, vesper.import_type, vesper.access

local lookup = {}

function lookup:__index(key)
    local parent = rawget(self, ".fqn")
    local name = parent and parent .. "." .. key or key
    if not import_type(name) then
        rawset(self, key, setmetatable({[".fqn"] = name}, lookup))
    end
    return rawget(self, key)
end

function lookup:__call()
    error("No such type: " .. (rawget(self, ".fqn") or ""), 2)
end

setmetatable(CS, lookup)

function typeof(class) return class.UnderlyingSystemType end
cast = vesper.cast

function vesper.hotfix(class, field, func)
    local patches = type(field) == "table" and field or {[field] = func or false}
    for name, value in pairs(patches) do
        local prefix = ""
        if name == ".ctor" then prefix, name = "_c", "ctor" end
        local patch = type(value) == "function" and value or nil
        access(class, prefix .. "__Hotfix0_" .. name, patch)
        pcall(function()
            for overload = 1, 99 do access(class, prefix .. "__Hotfix" .. overload .. "_" .. name, patch) end
        end)
    end
    vesper.private_accessible(class)
end

function vesper.getmetatable(class) return vesper.metatable_operation(class) end
function vesper.setmetatable(class, metatable) return vesper.metatable_operation(class, metatable) end

function vesper.setclass(parent, name, implementation)
    implementation.UnderlyingSystemType = parent[name].UnderlyingSystemType
    rawset(parent, name, implementation)
end

local baseView = {}

function baseView:__index(name)
    local object = rawget(self, "__csobj")
    local proxy = object["<>vesperBaseProxy_" .. name]
    return function(_, ...) return proxy(object, ...) end
end

function base(object) return setmetatable({__csobj = object}, baseView) end
)lua";

}

void OpenLogFunctions(ObjectTranslator& translator, lua_State* L) {
    for (const LogFunction& function : logFunctions) {
        // The capture by reference stays valid because the array has static storage.
        translator.PushFixCSFunction(L, function.name, [&function](lua_State* L) {
            // The text is joined before the level is checked, so `__tostring` runs even when the
            // level is off.
            const std::string text = JoinArguments(L);
            if (function.isEnabled())
                function.log("LUA: " + text, nullptr);
            return 0;
        });
        lua_setglobal(L, function.name);
    }
}

void OpenTemplates(LuaEnv& env) {
    env.DoString(templates, "template");
}

void RunInitChunk(LuaEnv& env) {
    // The chunk copies `import_type` and `access` into locals when it starts, so replacing them in
    // `vesper` later does not affect it.
    env.DoString(init_vesper, "Init");
}

}
