#include "platform/lua/native_library.h"

#include "platform/lua/int64.h"
#include "platform/lua/profiler.h"
#include "platform/lua/tracebacks.h"
#include "support/testing.h"

namespace qx::Lua {
namespace {

using testing::HasSubstr;
using testing::Not;

class NativeLibrary : public testing::Test {
public:
    NativeLibrary() {
        OpenBase(L);
        OpenInt64(L);
        OpenProfiler(L);
        lua_register(L, "open_sollic", OpenSollic);
        lua_register(L, "open_socket", OpenSocket);
    }
    ~NativeLibrary() override { lua_close(L); }

protected:
    /// The chunk's error and traceback, or "".
    std::string Run(std::string_view chunk) {
        lua_settop(L, 0);
        lua_rawgeti(L, LUA_REGISTRYINDEX, NewMessageHandler(L));
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") == 0 && lua_pcall(L, 0, 0, 1) == 0)
            return "";
        return std::string(TextAt(L, -1)) + "\n" + TakeTraceback(L);
    }

    lua_State* L = luaL_newstate();
};

TEST_F(NativeLibrary, IntegersKeepAllTheirBits) {
    EXPECT_EQ(Run(R"(
        local int64 = require "int64"
        local big, lowest = int64.new "9007199254740993", int64.new "-9223372036854775808"
        assert(tostring(big + 2) == "9007199254740995" and tostring(1 - big) == "-9007199254740992")
        assert(tostring(big % 10) == "3" and tostring(-big / 10) == "-900719925474099")
        assert(lowest / -1 == lowest and lowest < big and big <= big and big ~= big + 1)
        assert("id " .. int64.unsigned(-1) == "id 18446744073709551615" and int64.unsigned(-1) > big)
        assert(int64.tonumber(int64.new(-5.9)) == -5 and int64.tonumber(int64.new(0 / 0)) == 0)
        for _, bad in ipairs {0, "x", {}, io.stdout} do assert(not pcall(function() return big / bad end)) end
    )"),
              "");
}

TEST_F(NativeLibrary, SollicRoundTripsAndRefusesWhatJsonCannotHold) {
    EXPECT_EQ(Run(R"(
        local sollic = open_sollic()
        local copy = sollic.decode(sollic.encode {name = 'a/"é"\n', list = {1, 2.5, true}, byId = {[90001] = "x"}})
        assert(copy.name == 'a/"é"\n' and copy.list[2] == 2.5 and copy.list[3] and copy.byId["90001"] == "x")
        local loop = {} loop.self = loop
        assert(not pcall(sollic.encode, loop) and not pcall(sollic.encode, {print}) and not pcall(sollic.decode, "{"))
        -- Shared children double the text at every level: it stops at 128 MiB, with an error.
        local shared = {}
        for _ = 1, 40 do shared = {shared, shared} end
        local ok, message = pcall(sollic.encode, shared)
        assert(not ok and message:find "The JSON text is too long.", message)
        local wide = {} for i = 1, 20 do wide = {wide, wide} end
        assert(#sollic.encode(wide) > 2 ^ 21)
    )"),
              "");
}

TEST_F(NativeLibrary, SocketsTalkOverLoopback) {
    EXPECT_EQ(Run(R"(
        local socket = open_socket()
        local server, client = socket.tcp(), socket.tcp()
        assert(server:bind("127.0.0.1", 0)) assert(server:listen())
        assert(client:connect(server:getsockname()))
        client:send "hello\n"
        assert(server:accept():receive() == "hello")
        assert(not pcall(client.send, 5))
    )"),
              "");
}

TEST_F(NativeLibrary, ProfilerFindsTheBusyLine) {
    EXPECT_EQ(Run(R"(local profiler = require "profiler" profiler.start(100)
        for i = 1, 100000 do local _ = i * 2 end
        assert(profiler.stop()["test:2"] > 1000 and profiler.stop() == nil))"),
              "");
}

TEST_F(NativeLibrary, TracebacksReachIntoCoroutines) {
    ASSERT_EQ(Run("function deep() error('boom') end function body() deep() end"), "");
    for (const char* chunk : {"coroutine.wrap(body)()", "assert(coroutine.resume(coroutine.create(body)))",
                              "coroutine.wrap(function() coroutine.wrap(body)() end)()"})
        EXPECT_THAT(Run(chunk), testing::AllOf(HasSubstr("in function 'deep'"), HasSubstr("in main chunk")));
    EXPECT_THAT(Run("coroutine.resume(coroutine.create(body)) error('other')"), Not(HasSubstr("deep")));
    EXPECT_EQ(Run(R"(
        local step = coroutine.wrap(function(a, b) return coroutine.yield(a + b, nil) end)
        assert(select("#", step(1, 2)) == 2 and step "last" == "last" and not pcall(step))
        assert(select(2, coroutine.resume(coroutine.create(body))) == "test:1: boom" and not pcall(coroutine.resume))
    )"),
              "");
}

}
}
