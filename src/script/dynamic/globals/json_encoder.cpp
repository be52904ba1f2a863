#include "foundation/logging/log.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/globals/json_text.h"

#include <charconv>
#include <unordered_map>

namespace qx::Json2Lua {

namespace {

constexpr size_t maxDepth = 100;
// Tables that share their children make a text that doubles with every level.
constexpr size_t maxLength = 128 << 20;
constexpr int significantDigits = 15;

/// The letter that follows the backslash, or 0 for a character that is written as it is.
constexpr std::array<char, 256> escapes = [] {
    std::array<char, 256> table{};
    constexpr std::string_view characters = "\\\"/\b\f\n\r\t";
    for (size_t i = 0; i < characters.size(); ++i)
        table[characters[i]] = "\\\"/bfnrt"[i];
    return table;
}();

/// The length of the table when its keys are whole, positive and end at that length; else -1.
int LuaArrayLength(lua_State* L, int table) {
    double largest = 0;
    for (lua_pushnil(L); lua_next(L, table); lua_pop(L, 1)) {
        const double key = lua_type(L, -2) == LUA_TNUMBER ? lua_tonumber(L, -2) : 0;
        if (key < 1 || key != std::floor(key)) {
            lua_pop(L, 2);
            return -1;
        }
        largest = std::max(largest, key);
    }
    return largest == static_cast<double>(lua_objlen(L, table)) ? Truncate(largest) : -1;
}

class Encoder {
public:
    explicit Encoder(lua_State* L) : L(L) {}

    /// Writes the value on top of the stack, and pops it.
    void WriteTop() {
        if (text.size() > maxLength)
            throw OutOfMemoryException("The JSON text is too long.");
        if (openTables.size() > maxDepth)
            Log::Info("reached max depth!");
        else
            WriteValue(lua_gettop(L));
        lua_pop(L, 1);
    }

    std::string text;

private:
    /// Where a member lies in the text; its key includes the colon.
    struct Member {
        size_t key;
        size_t value;
        size_t end;
    };

    void WriteValue(int index) {
        switch (lua_type(L, index)) {
        case LUA_TBOOLEAN:
            text += lua_toboolean(L, index) ? "true" : "false";
            break;
        case LUA_TNUMBER:
            WriteNumber(lua_tonumber(L, index));
            break;
        case LUA_TSTRING:
            // The string's text as the host reads it, so that malformed UTF-8 cannot leave the encoder.
            WriteString(LuaTransHelper::DecodeString(L, index));
            break;
        case LUA_TTABLE:
            WriteTable(index);
            break;
        default:
            text += "null";
        }
    }

    void WriteNumber(double number) {
        if (!std::isfinite(number))
            return WriteString(std::isnan(number) ? "NaN" : "INFINITY");
        char digits[32];
        const int whole = Truncate(number);
        char* end =
            whole == number
                ? std::to_chars(digits, std::end(digits), whole).ptr
                : std::to_chars(digits, std::end(digits), number, std::chars_format::general, significantDigits).ptr;
        std::replace(digits, end, 'e', 'E');
        text.append(digits, end - digits);
    }

    void WriteString(std::string_view string) {
        text += '"';
        size_t written = 0;
        for (size_t i = 0; i < string.size(); ++i) {
            if (const char letter = escapes[static_cast<uint8_t>(string[i])]) {
                text.append(string, written, i - written).append({'\\', letter});
                written = i + 1;
            }
        }
        text.append(string, written) += '"';
    }

    void WriteTable(int table) {
        const void* identity = lua_topointer(L, table);
        if (std::ranges::find(openTables, identity) != openTables.end())
            throw ArgumentException("A table that contains itself has no JSON text.");
        Lua::Reserve(L, 4);
        openTables.push_back(identity);
        if (const int length = LuaArrayLength(L, table); length > 0)
            WriteArray(table, length);
        else
            WriteObject(table);
        openTables.pop_back();
    }

    void WriteArray(int table, int length) {
        for (int i = 0; i < length; ++i) {
            text += i == 0 ? '[' : ',';
            lua_pushinteger(L, i + 1);
            lua_gettable(L, table);
            WriteTop();
        }
        text += ']';
    }

    void WriteObject(int table) {
        text += '{';
        const size_t first = members.size();
        bool hasNumberKey = false;
        for (lua_pushnil(L); lua_next(L, table);) {
            const int keyType = lua_type(L, -2);
            if (keyType != LUA_TSTRING && keyType != LUA_TNUMBER) {
                lua_pop(L, 1);
                continue;
            }
            hasNumberKey |= keyType == LUA_TNUMBER;
            if (members.size() > first)
                text += ',';
            WriteMember();
        }
        if (hasNumberKey)
            MergeRepeatedKeys(std::span(members).subspan(first));
        members.resize(first);
        text += '}';
    }

    /// key, value -> key
    void WriteMember() {
        const size_t key = text.size();
        // A copy, since reading a number as text would change the key under the walk.
        lua_pushvalue(L, -2);
        WriteString(LuaTransHelper::DecodeString(L, -1));
        lua_pop(L, 1);
        text += ':';
        const size_t value = text.size();
        WriteTop();
        members.push_back({key, value, text.size()});
    }

    /// The number 1 and the string "1" are one key in JSON: the later value takes the earlier place.
    void MergeRepeatedKeys(std::span<const Member> written) {
        const std::string_view all = text;
        std::unordered_map<std::string_view, size_t> places;
        std::vector<Member> kept;
        for (const Member& member : written) {
            const auto [place, isNew] =
                places.try_emplace(all.substr(member.key, member.value - member.key), kept.size());
            (isNew ? kept.emplace_back() : kept[place->second]) = member;
        }
        if (kept.size() == written.size())
            return;
        std::string merged;
        for (const Member& member : kept)
            merged.append(merged.empty() ? "" : ",").append(all.substr(member.key, member.end - member.key));
        text.replace(written.front().key, std::string::npos, merged);
    }

    lua_State* L;
    std::vector<const void*> openTables;
    /// Those of every object that is still open.
    std::vector<Member> members;
};

}

std::string Encode(lua_State* L, int index) {
    Lua::Reserve(L, 1);
    lua_pushvalue(L, index);
    Encoder encoder(L);
    encoder.WriteTop();
    return std::move(encoder.text);
}

}
