/*
 * Runs Lua chunks in a guarded state and checks which library functions still serve a script,
 * which refuse, and with what text. The fixture opens a state per test and defines the Lua
 * function `fails`, so most checks are asserts inside the chunk. Run turns an error that escapes
 * the chunk into a string, and an empty one means that the chunk ran to its end. The tests of
 * interruption first give the state a stop condition, and later expect an error that begins with
 * the stop's own message.
 */
#include "platform/lua/safe_library.h"

#include "platform/engine/frame/application.h"
#include "platform/lua/interruption.h"
#include "platform/lua/native_library.h"
#include "support/testing.h"

namespace qx::Lua {
namespace {

using Testing::ScratchFolder;
using Testing::WriteFile;

/// A state as the two worlds open it, with `fails(text, function, ...)`, and the scratch folder in `folder`.
class SafeLibrary : public testing::Test {
public:
    ~SafeLibrary() override { lua_close(L); }

protected:
    // L is open by now, since member initializers run before this body. `fails` and `folder` are
    // globals of the state, so they are still there in each later Run. `fails` searches for its
    // text plainly, not as a pattern, so that a dot or a brace stands for itself.
    SafeLibrary() {
        OpenBase(L);
        GuardStandardLibrary(L);
        lua_register(L, "open_socket", OpenSocket);
        PushText(L, ScratchFolder().string() + "/");
        lua_setglobal(L, "folder");
        EXPECT_EQ(Run(R"(
            function fails(text, f, ...)
                local ok, problem = pcall(f, ...)
                assert(not ok, "did not fail: " .. text)
                assert(tostring(problem):find(text, 1, true), problem)
            end
        )"),
                  "");
    }
    /// The chunk's error, or "".
    std::string Run(std::string_view chunk) {
        // Drops what came before: the error of an earlier call, or a table that a test pushed
        // itself. A chunk that succeeds leaves nothing, as zero results are asked for; after a
        // failure the message is on top.
        lua_settop(L, 0);
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") == 0 && lua_pcall(L, 0, 0, 0) == 0)
            return "";
        return std::string(TextAt(L, -1));
    }

    lua_State* L = luaL_newstate();
};

TEST_F(SafeLibrary, TheDebugLibraryKeepsAwayFromTheHostsState) {
    // Level 0 is debug.getlocal itself, a host function. In the setlocal case level 1 is the
    // anonymous function and level 2 the pcall that runs it, so the refusal depends on the level
    // asked for, not on the caller.
    EXPECT_EQ(Run(R"(
        fails("the registry belongs to the host", debug.getregistry)
        for _, hidden in ipairs {io.write, io.stdout, newproxy()} do
            fails("cannot be read", debug.getfenv, hidden)
            fails("cannot be replaced", debug.setfenv, hidden, {})
        end
        fails("upvalues of a host function", debug.getupvalue, string.find, 1)
        fails("upvalues of a host function", debug.setupvalue, string.find, 1, print)
        fails("locals of a host function", debug.getlocal, 0, 1)
        local ok, problem = pcall(function() debug.setlocal(2, 1, "x") end)
        assert(not ok and problem:find("locals of a host function", 1, true))
        fails("level out of range", debug.getlocal, 50, 1)
        fails("no console", debug.debug)
        fails("cannot be replaced", debug.setmetatable, io.stdout, {})
        local proxy = newproxy(true)
        getmetatable(proxy).__metatable = "hidden"
        assert(debug.getmetatable(proxy) == "hidden" and debug.getmetatable(io.stdout) == getmetatable(io.stdout))
        assert(string.find("abc", "b") == 2 and io.write(""))
    )"),
              "");
}

TEST_F(SafeLibrary, TheDebugLibraryStillServesScripts) {
    // peek and the chunk share the variable secret, so the 2 that setupvalue writes shows in
    // peek() and also as local 1 of level 2, the chunk, when asked from inside locals. In the
    // suspended thread level 0 is the yield, and level 1 the function that was given 7.
    EXPECT_EQ(Run(R"(
        local secret = 1
        local function peek() return secret end
        assert(debug.getupvalue(peek, 1) == "secret" and debug.setupvalue(peek, 1, 2) == "secret" and peek() == 2)
        assert(debug.getupvalue(peek, 9) == nil)
        local function locals(a)
            assert(select(2, debug.getlocal(1, 1)) == a and debug.setlocal(1, 1, "b") == "a" and a == "b")
            assert(debug.getlocal(1, 9) == nil and select(2, debug.getlocal(2, 1)) == 2)
        end
        locals "x"
        local thread = coroutine.create(function(n) coroutine.yield() end)
        coroutine.resume(thread, 7)
        assert(select(2, debug.getlocal(thread, 1, 1)) == 7)
        local environment = {}
        assert(debug.setfenv(peek, environment) == peek and debug.getfenv(peek) == environment)
        assert(debug.getmetatable("").__index == string and debug.setmetatable({}, {}))
        assert(debug.traceback("x"):find("stack traceback:", 1, true) and debug.getinfo(1, "S").source == "=test")
        assert(os.time() > 0 and os.clock() >= 0 and os.date("%Y") and io.type(io.stdout) == "file")
    )"),
              "");
}

TEST_F(SafeLibrary, CodeIsCompiledFromTextOnly) {
    WriteFile(ScratchFolder() / "binary.lua", "\x1bLua junk");
    // The first line is skipped for its #, and the signature after it must not make the file
    // binary. The skipped line keeps its number, so currentline is 2. The function from loadfile
    // is given 5, while dofile passes no argument and its second value is nil.
    WriteFile(ScratchFolder() / "shebang.lua", "#\x1bLua junk\nreturn debug.getinfo(1, 'l').currentline, ...");
    WriteFile(ScratchFolder() / "module" / "name.lua", "return 'found'");
    lua_getglobal(L, "package");
    PushText(L, ScratchFolder().string() + "/?.lua");
    // With this one template, require turns the dot of "module.name" into a folder separator and
    // finds module/name.lua.
    lua_setfield(L, -2, "path");
    EXPECT_EQ(Run(R"(
        local binary = string.dump(function() end)
        assert(select(2, loadstring(binary)) == "attempt to load a binary chunk")
        assert(select(2, load(function() local piece = binary binary = nil return piece end)) ==
               "attempt to load a binary chunk")
        assert(select(2, loadfile(folder .. "binary.lua")) == "attempt to load a binary chunk")
        fails("attempt to load a binary chunk", dofile, folder .. "binary.lua")
        fails("from file '" .. folder .. "binary.lua':\n\tattempt to load a binary chunk", require, "binary")
        assert(select(2, loadfile(folder .. "none.lua")):find("cannot open " .. folder .. "none.lua", 1, true))
        fails("string expected", loadfile)
        fails("string expected", dofile)
        assert(loadfile(folder .. "shebang.lua")(5) == 2 and select(2, dofile(folder .. "shebang.lua")) == nil)
        assert(require "module.name" == "found" and loadstring "return 5"() == 5)
        fails("native modules cannot be loaded", package.loadlib, "libc.so.6", "abort")
        local ok, missing = pcall(require, "absent")
        assert(missing:find("no file '" .. folder .. "absent.lua'", 1, true) and not missing:find(".so", 1, true))
    )"),
              "");
}

TEST_F(SafeLibrary, OsExitQuitsInOrderAndCommandsAreRefused) {
    // os.exit returns to the script: the chunk reaches its second call and ends without error, and
    // the first status, 3, is the one kept.
    EXPECT_EQ(Run("os.exit(3) os.exit(4)"), "");
    EXPECT_EQ(Engine::Application::RequestedExitStatus(), 3);
    EXPECT_EQ(Run(R"(
        fails("scripts cannot run commands", os.execute, "true")
        fails("scripts cannot run commands", io.popen, "true")
        fails("number expected", os.exit, "soon")
    )"),
              "");
}

TEST_F(SafeLibrary, SocketMethodsTakeOnlyTheirOwnClass) {
    // The forged object has the class names as keys of its metatable, and the methods still refuse
    // it, __gc among them. Then a real tcp object is given a udp mark: udp.sendto refuses it,
    // while its own bind and tostring go on working.
    EXPECT_EQ(Run(R"(
        local socket = open_socket()
        local tcp, udp = socket.tcp(), socket.udp()
        local forged = newproxy(true)
        for name in pairs {["tcp{any}"] = 1, ["udp{any}"] = 1, ["tcp{client}"] = 1, ["select{able}"] = 1} do
            getmetatable(forged)[name] = true
        end
        fails("tcp{master} expected", tcp.bind, forged, "127.0.0.1", 0)
        fails("tcp{master} expected", getmetatable(tcp).__tostring, forged)
        fails("tcp{master} expected", getmetatable(tcp).__gc, forged)
        getmetatable(tcp)["udp{any}"] = true
        fails("udp{unconnected} expected", udp.sendto, tcp, "x", "127.0.0.1", 9)
        assert(tcp:bind("127.0.0.1", 0) and tostring(tcp):find("tcp{master}", 1, true))
        assert(require == nil or open_socket().tcp():close())
        tcp:close() udp:close()
    )"),
              "");
}

// At namespace scope, so that the condition given to InterruptWhen reads it without a capture.
bool stopping = false;

TEST_F(SafeLibrary, AnInterruptedStateCatchesNoErrorOnceStopping) {
    InterruptWhen(L, [] { return stopping; }, "stopped");
    EXPECT_EQ(Run(R"(
        assert(pcall(error, "x") == false and select(2, xpcall(error, function() return "handled" end)) == "handled")
        assert(coroutine.resume(coroutine.create(function() return 1 end)))
        fails("hook must stay in place", debug.sethook)
    )"),
              "");
    stopping = true;
    // After the first, each loop catches errors in its own way and starts over. If one of them
    // could keep the stop from reaching Run, the test would hang rather than fail.
    for (const char* loop : {
             "while true do end",
             "while true do pcall(function() while true do end end) end",
             "while true do xpcall(function() while true do end end, debug.traceback) end",
             "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
             "while true do pcall(coroutine.wrap(function() while true do end end)) end",
         })
        EXPECT_THAT(Run(loop), testing::StartsWith("stopped")) << loop;
}

/// The handler starts before the stop. Lua runs the handler of the error that the hook then raises with hooks off,
/// where nothing could end it.
TEST_F(SafeLibrary, AnInterruptedStateSkipsTheScriptsMessageHandler) {
    // The first check makes it 1, and 1 > 1 lets the script go on; the second makes it 2, which
    // stops it.
    static int checks = 0;
    InterruptWhen(L, [] { return ++checks > 1; }, "stopped");
    EXPECT_THAT(Run("while true do xpcall(error, function() while true do end end) end"),
                testing::StartsWith("stopped"));
}

}
}
