/*
 * Scripts encode and decode JSON through the `json` table, and the tests pin down the exact text
 * or values. Encoding a table that contains itself gives nothing and is reported, while decoding
 * malformed text gives nil.
 */
#include "script/dynamic/script_fixture.h"

#include <fmt/format.h>

namespace qx {
namespace {

using ScriptJson = Testing::BridgeTest;

TEST_F(ScriptJson, Encodes) {
    // Each first text is Lua source placed between the parentheses of the call, so the empty one
    // passes no argument at all. Keys 1 and '1' become the same JSON name, and the text key's
    // value wins; a boolean key is left out.
    const std::pair<const char*, const char*> cases[] = {
        {"", "null"},
        {"{print, io.stdout, true, false}", "[null,null,true,false]"},
        {"{3, -0.0, 0.1, 1/3, 1e14, 1e15, 0.0001, 1e-5, -2^31}",
         "[3,0,0.1,0.333333333333333,100000000000000,1E+15,0.0001,1E-05,-2147483648]"},
        {"{1/0, -1/0, 0/0}", R"(["INFINITY","INFINITY","NaN"])"},
        {R"('"/\\\n\t\1é')", "\"\\\"\\/\\\\\\n\\t\1é\""},
        {"{}", "{}"},
        {"{10, nil, 30}", "[10,null,30]"},
        {"setmetatable({10, nil, 30}, {__index = function() return 20 end})", "[10,20,30]"},
        {"{[2] = {a = {}}}", R"({"2":{"a":{}}})"},
        {"{[1.5] = 1, [true] = 2}", R"({"1.5":1})"},
        {"{{'first', 'second', ['1'] = 'later'}, 0}", R"([{"1":"later","2":"second"},0])"},
        // Malformed UTF-8 is written as the host reads it, in values and in keys alike.
        {R"('a\255b')", "\"a\xEF\xBF\xBD"
                        "b\""},
        {R"({['\192'] = 'x\128'})", "{\"\xEF\xBF\xBD\":\"x\xEF\xBF\xBD\"}"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Eval(fmt::format("return json.encode({})", value)), text) << value;
}

TEST_F(ScriptJson, StopsAtItsDepthLimitAndRefusesCycles) {
    // The loop wraps the first table 101 times, which makes 102 levels. Only 101 pairs of brackets
    // come out, because the innermost table is past the limit and is dropped.
    EXPECT_EQ(Eval("local t = {} for i = 2, 102 do t = {t} end return json.encode(t)"),
              std::string(101, '[') + std::string(101, ']'));
    EXPECT_EQ(console.Count("reached max depth!"), 1);
    Expect({
        {"local shared = {1}  return json.encode({shared, shared})", "[[1],[1]]"},
        {"local t = {}  t.a, t.b = {t}, t  return json.encode(t)", ""},
        {"return reported:match('contains itself')", "contains itself"},
    });
}

TEST_F(ScriptJson, DecodesLeniently) {
    // The explicit bounds of unpack are needed because the nil at index 2 makes the table's length
    // unreliable. Of duplicate keys the last one counts, so a null removes "b" again.
    Expect({
        {"return unpack(json.decode(' [1 , Null, -2.5e1,TRUE, false ] '), 1, 5)", "1, nil, -25, true, false"},
        {R"(local t = json:decode('{"a":1,"a":2,"b":3,"b":null,"NaN":[{}]}')  return t.a, t.b, t.NaN[1])",
         "2, nil, table"},
        {R"(return json.decode([["a\"\/\n\u00e9\ud83d\ude00\u12"]]))", "a\"/\né😀u12"},
        {R"(local t = json.decode('["INFINITY","NEGINFINITY","NaN"]')  return t[1], t[2], t[3] ~= t[3])",
         "inf, -inf, true"},
        {"return json.decode(12), json.decode({}), json.decode()", "12, nil, nil"},
        // A number too small for a double is 0.
        {"local t = json.decode('[1e-400, -1e-400, 0.00001e-99999999999999]')  return t[1], t[2], t[3]", "0, 0, 0"},
        {"return json.decode('1e-400')", "0"},
    });
    EXPECT_EQ(console.Count("improper JSON formatting:"), 0);
}

TEST_F(ScriptJson, GivesNilForWhatIsMalformed) {
    Expect({{"return unpack(json.decode('[1, abc ,3]'), 1, 3)", "1, nil, 3"}});
    EXPECT_EQ(console.Count("improper JSON formatting:abc"), 1);
    for (const char* text : {"''", "'nan'", "'1 2'", "'[1'", "'[1]]'", R"('{"a" 1}')", "'{a:1}'", R"('"open')",
                             R"('"\\')", "('['):rep(100000) .. (']'):rep(100000)", R"(('{"a":'):rep(100000))"})
        EXPECT_EQ(Eval(fmt::format("return json.decode({})", text)), "nil") << text;
    // Decoding has a depth limit of its own: 900 levels pass, though encoding stops at 101, and
    // the 100000 above do not.
    Expect({{"return json.decode(('['):rep(900) .. (']'):rep(900))", "table"}});
}

}
}
