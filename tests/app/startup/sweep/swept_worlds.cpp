/*
 * Runs the sweep in two script worlds, each hidden behind SweptWorld. Both load the same harness
 * with a world name and two destroyed objects, and get back its `use` function and its number of
 * odd values. Requests are redirected to a closed local port before either world opens. The menus'
 * world runs on the caller's thread, while the match world is built, swept and closed on a worker
 * that the caller joins.
 */
#include "app/startup/sweep/swept_worlds.h"

#include "app/binding/ui_world.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/web/web_request.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/values/lua_trans_helper.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

#include <thread>

namespace qx::Testing {

namespace {

using Engine::SceneObject;
using Status = SweepAnswer::Status;

/// A scene object and a component that are destroyed, for the harness's odd values.
struct Destroyed {
    Destroyed() {
        object->AddComponent(TypeOf<Engine::Camera>());
        // The transform is fetched while the object is still alive, and both references are held
        // past the destruction, so scripts meet destroyed objects rather than nulls.
        component = object->transform();
        Engine::EngineObject::DestroyImmediate(object);
    }

    Ref<SceneObject> object = New<SceneObject>("destroyed by the sweep");
    Ref<Object> component;
};

/// Sends every request over HTTP to a closed port on this machine, and proves that it does.
void KeepRequestsHere() {
    // An exemption in no_proxy could let some hosts bypass the proxy.
    unsetenv("no_proxy");
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy"})
        setenv(name, "http://127.0.0.1:9", 1);
    const auto probe = New<Engine::WebRequest>("http://127.0.0.2:9/");
    if (!Eventually([&] { return probe->isDone(); }) ||
        probe->error().value_or("").find("127.0.0.1 port 9") == std::string::npos)
        throw InvalidOperationException("Requests do not go through the proxy: " + probe->error().value_or("none"));
}

std::string Harness() {
    return ReadFile(QX_SOURCE_DIR "/tests/app/startup/sweep/harness.lua");
}

Status StatusOf(std::string_view text) {
    // Any text other than the two known ones counts as Missing.
    return text == "ok" ? Status::Ok : text == "failed" ? Status::Failed : Status::Missing;
}

class MenusWorld final : public SweptWorld {
public:
    explicit MenusWorld(bool opensHidden) {
        const Destroyed destroyed;
        // The chunk returns the `use` function first and the number of odd values second.
        const Array<Value> results = UiEnv()->RunChunk(
            Harness(), "=harness", std::array<Value, 4>{"menus", destroyed.object, destroyed.component, opensHidden});
        use = results[0].As<Ref<Vesper::LuaFunction>>();
        oddCount = results[1].As<int>();
    }

    int OddCount() const override { return oddCount; }

    SweepAnswer Use(const std::vector<std::string>& request) override {
        const std::vector<Value> args(request.begin(), request.end());
        const Array<Value> results = use->Call(args);
        // The third result, the error's text, is optional.
        return {StatusOf(results[0].As<std::string>()), results[1].As<bool>(),
                results.Length() > 2 ? results[2].As<std::string>() : ""};
    }

    void Settle() override {
        RunFrames();
        if (UiEnv()->DoString("return 1 + 1")[0].As<int>() != 2)
            throw InvalidOperationException("The menus' world no longer answers.");
    }

private:
    Ref<Vesper::LuaFunction> use;
    int oddCount = 0;
};

/// Lives on the worker thread.
class MatchWorld final : public SweptWorld {
public:
    explicit MatchWorld(const Destroyed& destroyed) {
        VantelLuaSimple::Init();
        L = VantelLuaSimple::GlobalLua()->L();
        const std::string harness = Harness();
        // Loading only compiles the harness and leaves it on the stack as a function; the three
        // values pushed next are its arguments, and lua_pcall consumes all four.
        if (luaL_loadbuffer(L, harness.data(), harness.size(), "=harness") != 0)
            throw InvalidOperationException(std::string(Lua::TextAt(L, -1)));
        lua_pushliteral(L, "match");
        LuaTransHelper::PushLua(L, destroyed.object);
        LuaTransHelper::PushLua(L, destroyed.component);
        if (lua_pcall(L, 3, 2, 0) != 0)
            throw InvalidOperationException(std::string(Lua::TextAt(L, -1)));
        // The count lies on top of `use`. It has to be popped first, because luaL_ref takes
        // whatever is on top and stores that in the registry.
        oddCount = int(lua_tointeger(L, -1));
        lua_pop(L, 1);
        use = luaL_ref(L, LUA_REGISTRYINDEX);
    }

    ~MatchWorld() override { VantelLuaSimple::Dispose(); }

    int OddCount() const override { return oddCount; }

    SweepAnswer Use(const std::vector<std::string>& request) override {
        const int top = lua_gettop(L);
        // Room for the function and one slot for each argument.
        Lua::Reserve(L, int(request.size()) + 1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, use);
        for (const std::string& text : request)
            Lua::PushText(L, text);
        // Asking for exactly three results makes Lua fill absent ones with nil, so the slots top +
        // 1 to top + 3 can be read even when no error text came back.
        if (lua_pcall(L, int(request.size()), 3, 0) != 0)
            throw InvalidOperationException("The harness raised: " + std::string(Lua::TextAt(L, -1)));
        SweepAnswer answer{StatusOf(Lua::TextAt(L, top + 1)), lua_toboolean(L, top + 2) != 0,
                           lua_isstring(L, top + 3) ? std::string(Lua::TextAt(L, top + 3)) : ""};
        // Restores the stack only after the answer has copied its texts, since Lua may collect
        // strings that are no longer on it.
        lua_settop(L, top);
        return answer;
    }

    void Settle() override {
        // The result stays on the stack after the check and is popped below, so that repeated
        // calls do not let it grow.
        if (luaL_dostring(L, "return 1 + 1") != 0 || lua_tointeger(L, -1) != 2)
            throw InvalidOperationException("The match world no longer answers.");
        lua_pop(L, 1);
    }

private:
    lua_State* L = nullptr;
    int use = LUA_NOREF;
    int oddCount = 0;
};

}

SweepTally SweepMenus(const SweepOptions& options) {
    KeepRequestsHere();
    MenusWorld world(options.visibility == SweepTarget::Visibility::NonPublic);
    return Sweep(world, options);
}

SweepTally SweepMatch(const SweepOptions& options) {
    KeepRequestsHere();
    VantelLua::GlobalLua();
    // Declared before the worker and joined before it goes out of scope, so the reference that
    // MatchWorld's constructor takes stays valid.
    const Destroyed destroyed;
    SweepTally tally;
    std::optional<std::string> error;
    std::thread worker([&] {
        // An exception that left the thread's function would end the process, so its text is
        // carried out and thrown again on the calling thread after the join.
        try {
            // The world's scope ends inside the lambda, so its destructor disposes of the Lua
            // state on the worker too.
            MatchWorld world(destroyed);
            tally = Sweep(world, options);
        } catch (const std::exception& exception) {
            error = exception.what();
        }
    });
    worker.join();
    if (error)
        throw InvalidOperationException("The match world's sweep stopped: " + *error);
    return tally;
}

}
