#include "app/binding/lua_env.h"
#include "app/binding/script_globals.h"
#include "app/binding/wrap/static_lua_callbacks.h"
#include "foundation/language/language_converter.h"
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "net/http/http_request.h"
#include "platform/runtime/convert.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/lua_framework.h"

namespace qx::Vesper::ScriptGlobals {

namespace {

/// The type of a class table or a type object, else null.
const Type* TypeArgument(const ObjectTranslator& translator, lua_State* L, int index) {
    return lua_type(L, index) == LUA_TSTRING ? nullptr : translator.FindType(L, index);
}

const Type* ElementTypeArgument(const ObjectTranslator& translator, lua_State* L, int index) {
    const Type* type = TypeArgument(translator, L, index);
    return type ? type : TypeOf<Value>();
}

Value PopAs(ObjectTranslator& translator, lua_State* L, const Type* type) {
    const Value value = translator.GetObject(L, -1);
    lua_pop(L, 1);
    return Convert::ChangeType(value, type);
}

int CSFuncArray(ObjectTranslator& translator, lua_State* L) {
    const Type* element = ElementTypeArgument(translator, L, 2);
    switch (lua_type(L, 1)) {
    case LUA_TTABLE: {
        const Ref<IList> array = NewArray(element, static_cast<int>(lua_objlen(L, 1)));
        for (int index = 0; index < array->Count(); ++index) {
            lua_rawgeti(L, 1, index + 1);
            array->set_Item(index, PopAs(translator, L, element));
        }
        translator.Push(L, array);
        return 1;
    }
    case LUA_TNUMBER:
        translator.Push(L, NewArray(element, Truncate(lua_tonumber(L, 1))));
        return 1;
    case LUA_TSTRING:
        translator.Push(L, ToBytes(Lua::TextAt(L, 1)));
        return 1;
    default:
        return 0;
    }
}

int CSFuncDict(ObjectTranslator& translator, lua_State* L) {
    if (!lua_istable(L, 1))
        return 0;
    const Type* keyType = ElementTypeArgument(translator, L, 2);
    const Type* valueType = ElementTypeArgument(translator, L, 3);
    const Type* type = CollectionType(CollectionKind::Dictionary, keyType, valueType);
    if (!type)
        throw ArgumentException("There are no dictionaries of those types.");
    const Ref<IDictionary> dictionary = TryCast<IDictionary>(type->CreateInstance());
    for (lua_pushnil(L); lua_next(L, 1);) {
        const Value value = PopAs(translator, L, valueType);
        lua_pushvalue(L, -1);
        dictionary->Add(PopAs(translator, L, keyType), value);
    }
    translator.Push(L, dictionary);
    return 1;
}

int CSFuncTable(ObjectTranslator& translator, lua_State* L) {
    lua_settop(L, 1);
    if (lua_istable(L, 1))
        return 1;
    const Value collection = translator.SafeGetCSObj(L, 1);
    lua_newtable(L);
    if (const Ref<IList> list = TryCast<IList>(collection)) {
        for (int index = 0; index < list->Count(); ++index) {
            translator.Push(L, list->get_Item(index));
            lua_rawseti(L, 2, index + 1);
        }
        return 1;
    }
    const Ref<IDictionary> dictionary = TryCast<IDictionary>(collection);
    if (!dictionary)
        return 0;
    for (const auto entry = Cast<IDictionaryEnumerator>(dictionary->GetEnumerator()); entry->MoveNext();) {
        translator.Push(L, entry->Key());
        translator.Push(L, entry->Value());
        lua_rawset(L, 2);
    }
    return 1;
}

/// `push` decides whether the script gets a host text or a string.
template <void (ObjectTranslator::*push)(lua_State*, const Value&)>
int GetLangValue(ObjectTranslator& translator, lua_State* L) {
    if (!lua_istable(L, 1))
        return 0;
    std::vector<std::string> texts = translator.Get<Array<std::string>>(L, 1).Items();
    if (texts.empty())
        throw ArgumentException("The table must hold at least the key.");
    const Array<std::string> args({texts.begin() + 1, texts.end()});
    (translator.*push)(L, LanguageConverter::GetLangValue(texts.front(), args));
    return 1;
}

constexpr auto CSFuncGetLangValueOfUserDataType = GetLangValue<&ObjectTranslator::Push>;
constexpr auto CSFuncGetLangValueOfStringType = GetLangValue<&ObjectTranslator::PushAny>;

int CSFuncConvert(ObjectTranslator& translator, lua_State* L) {
    const Type* type = TypeArgument(translator, L, 2);
    if (!type)
        return 0;
    translator.Push(L, Convert::ChangeType(translator.GetObject(L, 1), type));
    return 1;
}

int CSFuncIs(ObjectTranslator& translator, lua_State* L) {
    lua_pushboolean(L, translator.GetObject(L, 1).IsInstanceOf(TypeArgument(translator, L, 2)));
    return 1;
}

int CSFuncIsNull(ObjectTranslator& translator, lua_State* L) {
    const bool isHostObject = Lua::BlockAt<HostBlock>(L, 1);
    lua_pushboolean(L, isHostObject ? translator.SafeGetCSObj(L, 1) == Value() : lua_isnoneornil(L, 1));
    return 1;
}

int CSFuncEncryptPostData(ObjectTranslator& translator, lua_State* L) {
    if (!lua_isstring(L, 1))
        return 0;
    const Bytes encrypted = PlatDependant::EncryptPostData(
        ToBytes(Lua::TextAt(L, 1)), translator.Get<std::string>(L, 2), translator.Get<uint64_t>(L, 3));
    if (!encrypted)
        return 0;
    translator.PushAny(L, encrypted);
    return 1;
}

int CSFuncParseResponse(ObjectTranslator& translator, lua_State* L) {
    const auto request = TryCast<Quarrix::VantelFramework::HttpRequest>(translator.SafeGetCSObj(L, 1));
    Lua::PushText(L, request ? request->ParseResponse(translator.Get<std::string>(L, 2), translator.Get<uint64_t>(L, 3))
                             : "");
    return 1;
}

int CSFuncGetQrvID(ObjectTranslator&, lua_State* L) {
    Lua::PushText(L, LuaEnv::GetQrvID());
    return 1;
}

int CSFuncToLuaString(ObjectTranslator& translator, lua_State* L) {
    const Value value = translator.GetObject(L, 1);
    translator.PushAny(L, value.IsString() ? value : Value());
    return 1;
}

bool IsZipValid(const std::string& path) {
    try {
        for (const ZipEntry& entry : New<ZipArchive>(path)->Entries())
            Log::Info("zip entry name : {}", entry.name);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

int CSFuncCheckZipValid(ObjectTranslator& translator, lua_State* L) {
    lua_pushboolean(L, IsZipValid(translator.Get<std::string>(L, 1)));
    return 1;
}

int CSFuncReset(ObjectTranslator& translator, lua_State* L) {
    Script::TheConnections().unloadAllRes();
    Script::TheConnections().reloadDistributeFlags();
    LuaEnv::CSFuncResetLoaders(L);
    if (const Ref<LuaTable> exports = translator.Env().Global()->Get<LuaTable>("exports"))
        exports->Set("___resver", nullptr);
    return 0;
}

constexpr StaticLuaCallbacks::Callback helpers[] = {
    {"array", "CS.array", CSFuncArray},
    {"dict", "CS.dict", CSFuncDict},
    {"table", "CS.table", CSFuncTable},
    {"trans", "CS.trans", CSFuncGetLangValueOfUserDataType},
    {"transstr", "CS.transstr", CSFuncGetLangValueOfStringType},
    {"as", "CS.as", CSFuncConvert},
    {"is", "CS.is", CSFuncIs},
    {"isnull", "CS.isnull", CSFuncIsNull},
    {"encrypt", "CS.encrypt", CSFuncEncryptPostData},
    {"resp", "CS.resp", CSFuncParseResponse},
    {"qrvid", "CS.qrvid", CSFuncGetQrvID},
    {"toluastring", "CS.toluastring", CSFuncToLuaString},
    {"checkzip", "CS.checkzip", CSFuncCheckZipValid},
    {"reset", "CS.reset", CSFuncReset},
};

}

void InjectCustomFunctions(ObjectTranslator& translator, lua_State* L) {
    lua_newtable(L);
    StaticLuaCallbacks::Register(translator, L, lua_gettop(L), helpers);
    Lua::PushText(L, LuaFramework::AppPlatform());
    lua_setfield(L, -2, "platform");
    Lua::PushText(L, LuaFramework::AppUpdatePath());
    lua_setfield(L, -2, "updatepath");
    lua_setglobal(L, "CS");
}

}
