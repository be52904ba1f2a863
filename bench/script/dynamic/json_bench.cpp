/*
 * Times JSON encoding and decoding of one match description against lua-cjson, with both libraries
 * in the same Lua state. CompareWithCjson runs the script that leaves the globals `match` and
 * `text`, then gives the same call to each library.
 */
#include "platform/lua/lua_api.h"
#include "script/dynamic/globals/json2lua.h"
#include "support/timing.h"

#include <memory>

extern "C" int luaopen_cjson(lua_State* L);

namespace qx {
namespace {

// Fifty athletes are added at a time and the whole match is encoded again, until the text has at
// least 2^20 bytes; `text` therefore matches the final `match`. The values follow from the id, so
// each run builds equal data: athlete 1 has pass = (37 + 11) % 1000 = 48. The quotes in the names
// make the encoders escape.
constexpr const char* makeMatchDescription = R"(
    local function Athlete(id)
        local abilities, path = {}, {}
        for i, name in ipairs{'pass', 'dribble', 'shoot', 'intercept', 'steal', 'goalkeeping', 'composure'} do
            abilities[name] = (id * 37 + i * 11) % 1000
        end
        for i = 1, 6 do path[i] = {x = (id * i) % 110 / 3, y = (id + i) % 74 + 0.25} end
        return {id = id, name = 'Athlete "' .. id .. '"', card = 'cards/athlete_' .. id % 50, starts = id % 2 == 0,
                abilities = abilities, path = path, skills = {'A01', 'B02', 'C03'}}
    end
    match = {stadium = 'Riverside', athletes = {}}
    repeat
        for i = 1, 50 do table.insert(match.athletes, Athlete(#match.athletes + 1)) end
        text = json.encode(match)
    until #text >= 2^20
)";

void CompareWithCjson(benchmark::State& state, std::string what, const std::string& call) {
    // The deleter closes the state even when a chunk throws.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), lua_close);
    luaL_openlibs(L.get());
    Json2Lua::Init(L.get());
    lua_pushcfunction(L.get(), luaopen_cjson);
    lua_call(L.get(), 0, 1);
    lua_setglobal(L.get(), "cjson");
    const auto run = [&](const std::string& chunk) {
        // Each round compiles its chunk anew, on both sides, so that small cost is in both times.
        if (luaL_dostring(L.get(), chunk.c_str()))
            throw std::runtime_error(lua_tostring(L.get(), -1));
    };
    run(makeMatchDescription);
    Bench::ReportRatio(
        state, {std::move(what), "lua-cjson", 2}, 1, [&] { run("assert(json." + call + ")"); },
        [&] { run("assert(cjson." + call + ")"); });
}

void JsonEncode(benchmark::State& state) {
    CompareWithCjson(state, "encoding 1 MiB of JSON", "encode(match)");
}

void JsonDecode(benchmark::State& state) {
    CompareWithCjson(state, "decoding 1 MiB of JSON", "decode(text)");
}

QX_BENCHMARK(JsonEncode);
QX_BENCHMARK(JsonDecode);

}
}
