#pragma once

#include "platform/engine/web/web_request.h"
#include "script/binding/state/host_function.h"
#include "script/binding/values/host_function_value.h"

namespace qx {

class LuaState;

/// What turns a bare state into one that the match world's scripts can run in, and the services that they share.
class REFLECT LuaFramework {
public:
    /// Gives the calling thread its id, and the state, if any, its panic function, search path, package loader and
    /// print functions. The first thread to call this counts as the main thread.
    HIDDEN static void Init(lua_State* L);
    static void Init(const Ref<LuaState>& state);

    PROPERTY static int NextThreadId();
    /// Both are 0 until Init has run.
    PROPERTY static int CurrentThreadId();
    PROPERTY static int MainThreadId();

    // Each is read from the engine once.
    PROPERTY static std::string AppPlatform();
    PROPERTY static std::string AppStreamingAssetsPath();
    PROPERTY static std::string AppTemporaryCachePath();
    PROPERTY static std::string AppDataPath();
    /// The persistent data folder, which holds extracted and downloaded scripts and resources.
    PROPERTY static std::string AppUpdatePath();

    /// Pieces of the search path, each ending in ";".
    static std::string GetLuaPackagePath();
    static std::string GetLuaDistributePath(std::string_view flag);

    static std::string GetQrvID();
    static std::string ReloadQrvID();

    /// Pushes a table of the text's characters, each under the position of its first UTF-16 unit.
    HIDDEN static void SplitStr(lua_State* L, std::string_view text);

    /// The answer as text, unpacked and decrypted as its headers ask; or what is wrong with the request.
    static std::string ParseWWWResponse(const Ref<Engine::WebRequest>& request);
    static std::string ParseWWWResponse(const Ref<Engine::WebRequest>& request, std::string_view token, uint64_t seq);

private:
    static int ClrFuncPrint(lua_State* L);
    static int ClrFuncPrintWarning(lua_State* L);
    static int ClrFuncPrintError(lua_State* L);
    static int ClrFuncPanic(lua_State* L);
    static int ClrFuncApkLoader(lua_State* L);
    static int ClrFuncReset(lua_State* L);
    static int ClrFuncErrorHandler(lua_State* L);
    static int ClrFuncCoroutine(lua_State* L);
    static int ClrFuncBehavCoroutine(lua_State* L);
    static int ClrFuncEncryptPostData(lua_State* L);
    static int ClrFuncParseResponse(lua_State* L);
    static int ClrFuncGetQrvID(lua_State* L);
    static int ClrFuncSplitStr(lua_State* L);
    static int ClrFuncGetLangValueOfStringType(lua_State* L);
    static int ClrFuncGetLangValueOfUserDataType(lua_State* L);
    static int ClrFuncGetLangValue(lua_State* L, bool isStringType);

public:
    /// The message handler of every protected call: it gives what the global `dump` makes of its arguments, or the
    /// error of calling that. It works on any state.
    HIDDEN static constexpr lua_CFunction HostErrorHandler = ClrFuncErrorHandler;

    // Init installs these.
    HIDDEN static constexpr lua_CFunction HostPrint = HostFunction<ClrFuncPrint>;
    HIDDEN static constexpr lua_CFunction HostPrintWarning = HostFunction<ClrFuncPrintWarning>;
    HIDDEN static constexpr lua_CFunction HostPrintError = HostFunction<ClrFuncPrintError>;
    HIDDEN static constexpr lua_CFunction HostPanic = ClrFuncPanic;
    HIDDEN static constexpr lua_CFunction HostApkLoader = HostFunction<ClrFuncApkLoader>;

    // A host may install these under names of its choice.
    /// Rebuilds the search path. After the first time, the main thread also unloads the assets and reloads the flags.
    HIDDEN static constexpr lua_CFunction HostReset = HostFunction<ClrFuncReset>;
    /// (function) and (component, function): start the function as a routine, and give its handle.
    HIDDEN static constexpr lua_CFunction HostCoroutine = HostFunction<ClrFuncCoroutine>;
    HIDDEN static constexpr lua_CFunction HostBehavCoroutine = HostFunction<ClrFuncBehavCoroutine>;
    /// (text, token, sequence number): a host byte array.
    HIDDEN static constexpr lua_CFunction HostEncryptPostData = HostFunction<ClrFuncEncryptPostData>;
    /// (request of either kind, token, sequence number): the answer's text.
    HIDDEN static constexpr lua_CFunction HostResponse = HostFunction<ClrFuncParseResponse>;
    HIDDEN static constexpr lua_CFunction HostGetQrvID = HostFunction<ClrFuncGetQrvID>;
    HIDDEN static constexpr lua_CFunction HostSplitStr = HostFunction<ClrFuncSplitStr>;
    /// ({key, placeholder values...}): the localised text, as a string or as a userdata.
    HIDDEN static constexpr lua_CFunction HostGetLangValueOfStringType = HostFunction<ClrFuncGetLangValueOfStringType>;
    HIDDEN static constexpr lua_CFunction HostGetLangValueOfUserDataType =
        HostFunction<ClrFuncGetLangValueOfUserDataType>;

    // The same functions as values, which scripts read and call: clr.LuaFramework.ClrDelSplitStr("ab").
    PROPERTY static Value ClrDelErrorHandler() { return AsValue(HostErrorHandler); }
    PROPERTY static Value ClrDelPrint() { return AsValue(HostPrint); }
    PROPERTY static Value ClrDelPrintWarning() { return AsValue(HostPrintWarning); }
    PROPERTY static Value ClrDelPrintError() { return AsValue(HostPrintError); }
    PROPERTY static Value ClrDelPanic() { return AsValue(HostPanic); }
    PROPERTY static Value ClrDelApkLoader() { return AsValue(HostApkLoader); }
    PROPERTY static Value ClrDelReset() { return AsValue(HostReset); }
    PROPERTY static Value ClrDelCoroutine() { return AsValue(HostCoroutine); }
    PROPERTY static Value ClrDelBehavCoroutine() { return AsValue(HostBehavCoroutine); }
    PROPERTY static Value ClrDelEncryptPostData() { return AsValue(HostEncryptPostData); }
    PROPERTY static Value ClrDelResponse() { return AsValue(HostResponse); }
    PROPERTY static Value ClrDelGetQrvID() { return AsValue(HostGetQrvID); }
    PROPERTY static Value ClrDelSplitStr() { return AsValue(HostSplitStr); }
    PROPERTY static Value ClrDelGetLangValueOfStringType() { return AsValue(HostGetLangValueOfStringType); }
    PROPERTY static Value ClrDelGetLangValueOfUserDataType() { return AsValue(HostGetLangValueOfUserDataType); }

private:
    static Value AsValue(lua_CFunction function) { return Value(New<HostFunctionValue>(function)); }
};

}
