#include "app/binding/lua_env.h"

#include "app/binding/env_scope.h"
#include "app/binding/script_globals.h"
#include "app/binding/wrap/static_lua_callbacks.h"
#include "app/events/lua_event.h"
#include "foundation/crash_reports/noxel_agent.h"
#include "platform/lua/chunks.h"
#include "platform/lua/int64.h"
#include "platform/lua/native_library.h"
#include "platform/lua/profiler.h"
#include "platform/lua/references.h"
#include "platform/lua/safe_library.h"
#include "platform/lua/tracebacks.h"
#include "platform/runtime/error_notes.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Vesper {

namespace {

constexpr int max_check_per_tick = 20;
constexpr int reservedReferences = 1024;

std::vector<LuaEnv::Initer>& Initers() {
    static std::vector<LuaEnv::Initer> initers;
    return initers;
}

int Panic(lua_State* L) {
    throw Exception(fmt::format("unprotected error in call to Lua API ({})", Lua::TextAt(L, -1)));
}

bool ObjectValidCheck(const Object& object) {
    return !object.IsDestroyed();
}

}

LuaEnv::LuaEnv() {
    if (Lua::LibraryVersion() != LIB_VERSION_EXPECT)
        throw InvalidOperationException(
            fmt::format("wrong lib version expect:{} but got:{}", LIB_VERSION_EXPECT, Lua::LibraryVersion()));
    try {
        Open();
    } catch (const std::exception&) {
        Close();
        throw;
    }
    Shutdown::At(Shutdown::Stage::CloseScripts, [self = Weak<LuaEnv>(this)] {
        PatchSlot::ClearAll();
        if (const Ref<LuaEnv> env = self.Lock())
            env->Close();
    });
}

LuaEnv::~LuaEnv() = default;

void LuaEnv::Open() {
    const std::lock_guard lock(luaLock);
    lua_State* const L = rawL = luaL_newstate();
    if (!L)
        throw OutOfMemoryException();
    lua_atpanic(L, Panic);
    // Handles and types read their values from the registry at every use.
    Lua::ReserveReferences(L, reservedReferences);
    Lua::OpenBase(L);
    Lua::GuardStandardLibrary(L);
    Lua::OpenInt64(L);
    Lua::OpenProfiler(L);
    errorFuncRef = Lua::NewMessageHandler(L);
    translator = std::make_unique<ObjectTranslator>(*this, L);
    _G = New<LuaTable>(L, LUA_GLOBALSINDEX);

    StaticLuaCallbacks::OpenVesperTable(*translator, L);
    ScriptGlobals::OpenLogFunctions(*translator, L);
    ScriptGlobals::OpenTemplates(*this);
    OpenSearchers();
    ScriptGlobals::InjectCustomFunctions(*translator, L);
    ScriptGlobals::RunInitChunk(*this);
    AddBuildin("socket.core", Lua::OpenSocket);
    AddBuildin("socket", Lua::OpenSocket);
    AddBuildin("sollic", Lua::OpenSollic);

    StaticLuaCallbacks::CreateIndexTables(*translator, L);
    lua_pushthread(L);
    lua_setfield(L, LUA_REGISTRYINDEX, "vesper_main_thread");
    for (const Initer& initer : Initers())
        initer(*this, *translator);
    translator->CreateSharedMetatables(L);
    CSFuncResetLoaders(L);
    VesperExt::LuaEvent::Init(L);
    // Calls from the host find it there rather than in the registry.
    lua_settop(L, 0);
    lua_rawgeti(L, LUA_REGISTRYINDEX, errorFuncRef);
}

void LuaEnv::Close() {
    const Ref<LuaEnv> keptAlive = this;
    const std::lock_guard lock(luaLock);
    // Finalisers run while the state closes: they find the translator still there, and the handles out of use.
    if (lua_State* L = std::exchange(rawL, nullptr))
        lua_close(L);
    translator.reset();
    customLoaders.clear();
    _G = nullptr;
}

void LuaEnv::Dispose() {
    const Ref<LuaEnv> keptAlive = this;
    const std::lock_guard lock(luaLock);
    if (!rawL)
        return;
    if (lua_Debug frame; lua_getstack(rawL, 0, &frame))
        throw InvalidOperationException("A script environment cannot be disposed while it runs a script.");
    FullGc();
    Tick();
    if (!translator->AllDelegateBridgeReleased())
        throw InvalidOperationException("A script environment cannot be disposed while the host holds its functions.");
    Close();
}

lua_State* LuaEnv::ThrowDisposed() {
    throw InvalidOperationException("this lua env had disposed!");
}

Ref<LuaTable> LuaEnv::Global() const {
    if (!rawL)
        ThrowDisposed();
    return _G;
}

Ref<LuaTable> LuaEnv::NewTable() {
    const EnvScope scope(*this);
    lua_newtable(scope.L);
    return New<LuaTable>(scope.L, -1);
}

Array<Value> LuaEnv::DoString(std::string_view chunk, const std::string& chunkName, const Ref<LuaTable>& env) {
    return RunChunk(chunk, chunkName, {}, env);
}

Array<Value> LuaEnv::RunChunk(std::string_view chunk, const std::string& chunkName, std::span<const Value> args,
                              const Ref<LuaTable>& env) {
    const EnvScope scope(*this);
    scope.Check(Lua::LoadText(scope.L, chunk, chunkName.c_str()) == 0);
    const Ref<LuaFunction> function = New<LuaFunction>(scope.L, -1);
    if (env)
        function->SetEnv(env);
    const Array<Value> results = function->Call(args);
    function->Dispose();
    return results;
}

Value LuaEnv::Require(std::string_view module, const std::string& chunkName) {
    return RunChunk("return (require(...))", chunkName, std::array{Value(module)})[0];
}

void LuaEnv::ThrowExceptionFromError(lua_State* L, int oldTop) {
    const std::lock_guard lock(luaLock);
    const std::string traceback = Lua::TakeTraceback(L);
    const std::exception_ptr carried = translator->CarriedError(L);
    const std::string text = translator->ErrorText(L) + (traceback.empty() ? "" : "\n") + traceback;
    lua_settop(L, oldTop);
    NoxelAgent::PrintLog(LogSeverity::LogError, "{0}", {Value(text)});
    if (carried)
        RethrowWithNote(carried, traceback);
    throw LuaException(text);
}

void LuaEnv::equeueGCAction(GCAction action) {
    const std::lock_guard lock(refQueueLock);
    refQueue.push_back(action);
}

int LuaEnv::LiveReferences() {
    const std::lock_guard lock(luaLock);
    return Lua::LiveReferences(L());
}

int LuaEnv::TypeReferences() {
    const std::lock_guard lock(luaLock);
    return translator->TypeReferences();
}

void LuaEnv::Tick() {
    const EnvScope scope(*this);
    std::vector<GCAction> due;
    {
        const std::lock_guard lock(refQueueLock);
        due.swap(refQueue);
    }
    for (const GCAction& action : due)
        translator->ReleaseLuaBase(scope.L, action.Reference, action.IsDelegate);
    last_check_point = translator->objects.Check(last_check_point, max_check_per_tick, ObjectValidCheck);
}

void LuaEnv::AddIniter(Initer initer) {
    Initers().push_back(std::move(initer));
}

void LuaEnv::Alias(const Type* type, std::string_view alias) {
    EnvScope(*this).translator.Alias(type, alias);
}

int LuaEnv::Collector(int request, int data) {
    const EnvScope scope(*this);
    const int handler = scope.PushHandler();
    // A script's finaliser may raise.
    lua_pushcfunction(scope.L, [](lua_State* L) {
        lua_pushinteger(L, lua_gc(L, luaL_checkint(L, 1), luaL_checkint(L, 2)));
        return 1;
    });
    lua_pushinteger(scope.L, request);
    lua_pushinteger(scope.L, data);
    scope.Check(lua_pcall(scope.L, 2, 1, handler) == 0);
    return static_cast<int>(lua_tointeger(scope.L, -1));
}

int LuaEnv::CollectorSetting(int request) {
    const std::lock_guard lock(luaLock);
    const int value = Collector(request, 200);
    Collector(request, value);
    return value;
}

void LuaEnv::FullGc() {
    Collector(LUA_GCCOLLECT);
}

void LuaEnv::StopGc() {
    Collector(LUA_GCSTOP);
}

void LuaEnv::RestartGc() {
    Collector(LUA_GCRESTART);
}

bool LuaEnv::GcStep(int data) {
    return Collector(LUA_GCSTEP, data) != 0;
}

int LuaEnv::GcPause() {
    return CollectorSetting(LUA_GCSETPAUSE);
}

void LuaEnv::GcPause(int value) {
    Collector(LUA_GCSETPAUSE, value);
}

int LuaEnv::GcStepmul() {
    return CollectorSetting(LUA_GCSETSTEPMUL);
}

void LuaEnv::GcStepmul(int value) {
    Collector(LUA_GCSETSTEPMUL, value);
}

int LuaEnv::Memroy() {
    return Collector(LUA_GCCOUNT);
}

}
