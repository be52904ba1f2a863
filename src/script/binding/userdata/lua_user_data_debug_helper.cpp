/*
 * Measures what scripts keep alive: cached cores, Lua's memory, and a dump of reachable userdata.
 * The dump goes depth first from the globals and then from a copy of the registry, and builds each
 * path from the keys on the way. It enters tables, the environments of userdata and the upvalues
 * of functions. A table of visited values stops cycles, so a table or function is entered only by
 * the first path that reaches it, while a userdata is written each time it is met.
 */
#include "script/binding/userdata/lua_user_data_debug_helper.h"

#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/engine/canvas/text/font.h"
#include "platform/runtime/strings.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/services/lua_framework.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/userdata/lua_on_stack_user_data.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {
namespace {

double KilobytesInUse(lua_State* L) {
    // Lua gives whole kibibytes and the remaining bytes apart: 300 and 512 make 300.5.
    return lua_gc(L, LUA_GCCOUNT, 0) + lua_gc(L, LUA_GCCOUNTB, 0) / 1024.0;
}

/// Each step works on the value on top of the stack, and leaves the stack as it was.
class UserdataWalk {
public:
    UserdataWalk(lua_State* L, Ref<StreamWriter> writer) : L(L), writer(std::move(writer)), recover(L) {
        lua_newtable(L);
    }

    void Run() {
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        Walk("");
        // A copy, because the walk itself makes references.
        lua_newtable(L);
        for (lua_pushnil(L); lua_next(L, LUA_REGISTRYINDEX);) {
            lua_pushvalue(L, -2);
            // Copy, key, value, key becomes copy, key, key, value; the store takes the upper pair
            // and leaves a key for lua_next.
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        Walk("{ref}");
    }

private:
    /// False when the value has been marked before.
    bool Mark() {
        const LuaStateRecover restore(L);
        const int visited = recover.Top() + 1;
        lua_pushvalue(L, -1);
        lua_rawget(L, visited);
        const bool isNew = lua_isnil(L, -1);
        lua_pushvalue(L, -2);
        lua_pushboolean(L, true);
        // The strong keys also keep visited values from being collected, so that no later value
        // can take a visited one's address.
        lua_rawset(L, visited);
        return isNew;
    }

    void Walk(const std::string& prefix) {
        if (!Mark())
            return;
        const RecursionGuard recursion;
        const LuaStateRecover restore(L);
        for (lua_pushnil(L); TableAccess::Next(L, -2); lua_pop(L, 1)) {
            // KeyText and Descend look at the top, so they get a copy, and the key itself stays
            // for Next. Keys are entered too, as a userdata may be reachable only as one.
            lua_pushvalue(L, -2);
            const std::string path = prefix + KeyText();
            Descend(path, path, path + ".");
            lua_pop(L, 1);
            Descend(path, lua_type(L, -1) == LUA_TUSERDATA ? path + ":[" + Userdata() + "]" : "", path + ":<func>.");
        }
    }

    void Descend(const std::string& path, const std::string& userdataLine, const std::string& upvaluePrefix) {
        const LuaStateRecover restore(L);
        if (lua_type(L, -1) == LUA_TUSERDATA) {
            writer->WriteLine(userdataLine);
            writer->Flush();
            lua_getfenv(L, -1);
        }
        if (lua_istable(L, -1)) {
            // Walk marks the table itself, and would return at once if it were marked here. A
            // function is marked here, because Walk gets only the new table of its upvalues.
            Walk(path + ".");
        } else if (lua_isfunction(L, -1) && Mark()) {
            PushUpvalues();
            Walk(upvaluePrefix);
        }
    }

    void PushUpvalues() {
        lua_newtable(L);
        // The number keeps apart upvalues of equal name, such as those of C functions, which Lua
        // all names with an empty string.
        for (int i = 1; const char* name = lua_getupvalue(L, -2, i); ++i)
            lua_setfield(L, -2, fmt::format("<u{}:{}>", i, name).c_str());
    }

    std::string KeyText() const {
        switch (lua_type(L, -1)) {
        case LUA_TUSERDATA:
            return "[key:" + Userdata() + "]";
        case LUA_TTABLE:
            return "{key:tab}";
        case LUA_TFUNCTION:
            return "<key:func>";
        case LUA_TSTRING:
            // Past the string cache, whose tables may be the ones being walked.
            return LuaTransHelper::DecodeString(L, -1);
        default:
            return LuaTransHelper::GetLua(L, -1).ToString();
        }
    }

    std::string Userdata() const { return LuaUserDataDebugHelper::FormatUserdata(L, -1); }

    lua_State* L;
    Ref<StreamWriter> writer;
    /// The table of visited values lies just above its top.
    LuaStateRecover recover;
};

}

int LuaUserDataDebugHelper::CachedObjectCnt() {
    // A copy, as an object's ToString may run code that adds or drops cores, which would upset the
    // iteration.
    const LuaUserDataCore::Map cores = LuaOnStackUserData::ObjToCoreMap();
    std::string lines;
    for (const auto& [key, core] : cores)
        lines += key.object.ToString() + "\n";
    Log::Info("{}", lines);
    return static_cast<int>(cores.size());
}

int LuaUserDataDebugHelper::CachedFontCnt() {
    const auto isFont = [](const auto& entry) { return entry.first.object.GetType() == TypeOf<Engine::Font>(); };
    return static_cast<int>(std::ranges::count_if(LuaOnStackUserData::ObjToCoreMap(), isFont));
}

void LuaUserDataDebugHelper::ShrinkUdCache() {
    LuaOnStackUserData::ShrinkUdCache();
}

int LuaUserDataDebugHelper::GetLuaMemory(lua_State* L) {
    // Fractions are cut off: 1536 KiB is 1.5 MiB and gives 1.
    return L ? Truncate(KilobytesInUse(L) / 1024) : 0;
}

int LuaUserDataDebugHelper::GetLuaMemory() {
    return GetLuaMemory(VantelLua::GlobalLua()->WorkThread());
}

void LuaUserDataDebugHelper::UserdataDump() {
    lua_State* L = VantelLua::GlobalLua()->WorkThread();
    if (!L)
        return;
    const Ref<StreamWriter> writer =
        PlatDependant::OpenWriteText(LuaFramework::AppUpdatePath() + "/log/UserdataDump.txt");
    // Measured before the walk, whose own tables would add to it.
    writer->WriteLine("Lua Memory: " + Strings::FromDouble(KilobytesInUse(L)) + "KB");
    UserdataWalk(L, writer).Run();
    writer->Close();
}

std::string LuaUserDataDebugHelper::FormatUserdata(lua_State* L, int index) {
    // Unwrapped, so that text and type are those of the object and not of its handle.
    const Value object = DynamicHelper::UnwrapDynamic(LuaTransHelper::GetLua(L, index));
    return object.IsNull() ? "nullptr" : object.ToString() + "@" + object.GetType()->FullName();
}

}
