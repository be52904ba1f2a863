#include "foundation/language/language_converter.h"
#include "foundation/platform/plat_dependant.h"
#include "net/http/http_request.h"
#include "net/http/response_decoding.h"
#include "platform/runtime/strings.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/services/lua_framework.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

Value HostValueAt(lua_State* L, int index) {
    return DynamicHelper::UnwrapDynamic(LuaTransHelper::GetLua(L, index));
}

std::string TextOrEmpty(lua_State* L, int index) {
    return LuaTransHelper::GetString(L, index).value_or("");
}

uint64_t SequenceNumberAt(lua_State* L, int index) {
    return Truncate<uint64_t>(lua_tonumber(L, index));
}

}

void LuaFramework::SplitStr(lua_State* L, std::string_view text) {
    Lua::Reserve(L, 2);
    lua_newtable(L);
    int position = 1;
    for (const char32_t character : Strings::ToCodePoints(text)) {
        LuaTransHelper::PushString(L, Strings::FromCodePoints({&character, 1}));
        lua_rawseti(L, -2, position);
        position += character > 0xFFFF ? 2 : 1;
    }
}

std::string LuaFramework::ParseWWWResponse(const Ref<Engine::WebRequest>& request) {
    return ParseWWWResponse(request, {}, 0);
}

std::string LuaFramework::ParseWWWResponse(const Ref<Engine::WebRequest>& request, std::string_view token,
                                           uint64_t seq) {
    if (!request)
        return "Invalid request obj.";
    Response response{.isDone = request->isDone(), .error = request->error().value_or(""), .body = request->bytes()};
    for (const auto& header : request->responseHeaders())
        response.headers.push_back(header);
    return DecodeResponse(response, token, seq);
}

int LuaFramework::ClrFuncCoroutine(lua_State* L) {
    if (!lua_isfunction(L, 1))
        return 0;
    LuaTransHelper::PushLua(L, VantelLua::StartLuaCoroutine(New<LuaFunc>(L, 1)));
    return 1;
}

int LuaFramework::ClrFuncBehavCoroutine(lua_State* L) {
    if (lua_type(L, 1) != LUA_TUSERDATA || !lua_isfunction(L, 2))
        return 0;
    const auto component = TryCast<Engine::Behaviour>(HostValueAt(L, 1));
    LuaTransHelper::PushLua(L, VantelLua::StartLuaCoroutineForBehav(component, New<LuaFunc>(L, 2)));
    return 1;
}

int LuaFramework::ClrFuncEncryptPostData(lua_State* L) {
    const std::optional<std::string> text = LuaTransHelper::GetString(L, 1);
    if (!text)
        return 0;
    const Bytes cipher = PlatDependant::EncryptPostData(ToBytes(*text), TextOrEmpty(L, 2), SequenceNumberAt(L, 3));
    if (!cipher)
        return 0;
    LuaUserDataHelper::PushUserData(L, cipher);
    return 1;
}

int LuaFramework::ClrFuncParseResponse(lua_State* L) {
    const Value request = HostValueAt(L, 1);
    const std::string token = TextOrEmpty(L, 2);
    const uint64_t seq = SequenceNumberAt(L, 3);
    std::string answer;
    if (const auto web = TryCast<Engine::WebRequest>(request))
        answer = ParseWWWResponse(web, token, seq);
    else if (const auto http = TryCast<Quarrix::VantelFramework::HttpRequest>(request))
        answer = http->ParseResponse(token, seq);
    LuaTransHelper::PushString(L, answer);
    return 1;
}

int LuaFramework::ClrFuncGetQrvID(lua_State* L) {
    LuaTransHelper::PushString(L, GetQrvID());
    return 1;
}

int LuaFramework::ClrFuncSplitStr(lua_State* L) {
    lua_settop(L, 1);
    const Value text = lua_isstring(L, 1) ? Value(TextOrEmpty(L, 1)) : HostValueAt(L, 1);
    if (text.IsString())
        SplitStr(L, text.AsString());
    return 1;
}

int LuaFramework::ClrFuncGetLangValueOfStringType(lua_State* L) {
    return ClrFuncGetLangValue(L, true);
}

int LuaFramework::ClrFuncGetLangValueOfUserDataType(lua_State* L) {
    return ClrFuncGetLangValue(L, false);
}

int LuaFramework::ClrFuncGetLangValue(lua_State* L, bool isStringType) {
    const int length = lua_istable(L, 1) ? static_cast<int>(lua_objlen(L, 1)) : 0;
    if (length <= 0)
        return 0;
    const auto element = [L](int position) {
        lua_settop(L, 1);
        lua_rawgeti(L, 1, position);
        return TextOrEmpty(L, -1);
    };
    const Array<std::string> values(length - 1);
    for (int i = 0; i < values.Length(); ++i)
        values[i] = element(i + 2);
    const std::string text = LanguageConverter::GetLangValue(element(1), values);
    if (isStringType)
        LuaTransHelper::PushString(L, text);
    else
        LuaUserDataHelper::PushUserData(L, text);
    return 1;
}

}
