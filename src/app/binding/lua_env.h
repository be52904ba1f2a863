#pragma once

#include "app/binding/lua_exception.h"
#include "app/binding/lua_function.h"
#include "platform/runtime/threads/reentrant_lock.h"

#include <map>
#include <mutex>

namespace qx::Vesper {

class ObjectTranslator;

/// A Lua state with `CS`, `vesper`, the log globals and the script search path: the world that the menus run in
/// (UiWorld holds the process's own). It lives until it is disposed, or the process shuts down. Every operation holds
/// the environment's re-entrant lock and leaves the stack as it was: at rest, the main thread's stack holds only the
/// message handler, which calls from the host find there.
class REFLECT LuaEnv final : public Object {
public:
    /// The release of a handle that was dropped without being disposed.
    struct GCAction {
        int Reference;
        bool IsDelegate;
    };
    /// Gives a module's source, or none when it has no such module.
    using CustomLoader = std::function<std::optional<std::string>(const std::string& name)>;
    using Initer = std::function<void(LuaEnv&, ObjectTranslator&)>;
    using CFunction = int (*)(lua_State*);

    static constexpr int LIB_VERSION_EXPECT = 104;

    HIDDEN LuaEnv();
    ~LuaEnv() override;

    PROPERTY Ref<LuaTable> Global() const;
    Ref<LuaTable> NewTable();
    /// Runs a chunk, with `env` as its globals if given. Gives its results, or no array (nullptr) when there are none.
    Array<Value> DoString(std::string_view chunk, const std::string& chunkName = "chunk",
                          const Ref<LuaTable>& env = nullptr);
    /// As DoString, with `args` as the chunk's `...`: the way to hand values to script text.
    HIDDEN Array<Value> RunChunk(std::string_view chunk, const std::string& chunkName, std::span<const Value> args,
                                 const Ref<LuaTable>& env = nullptr);
    /// What `require` gives for the module. Errors name the caller's chunk as `chunkName`.
    Value Require(std::string_view module, const std::string& chunkName = "chunk");

    /// Releases the values of dropped handles, and lets go of a few destroyed engine objects that scripts hold.
    void Tick();
    void GC() { Tick(); }

    void FullGc();
    void StopGc();
    void RestartGc();
    /// True when the step finished a cycle.
    bool GcStep(int data);
    PROPERTY int GcPause();
    void GcPause(int value);
    PROPERTY int GcStepmul();
    void GcStepmul(int value);
    /// The memory in use, in KiB.
    PROPERTY int Memroy();
    /// The registry references that are held, by the host or by the environment itself.
    HIDDEN int LiveReferences();
    /// Of those, the ones that the types that scripts have reached keep for the life of the state: a type is built the
    /// first time a script reaches it, so this grows with the paths that scripts have taken, up to all the types.
    HIDDEN int TypeReferences();

    /// Closes the state. Raises, and closes nothing, while a script is running or the host holds a delegate made
    /// from a script function.
    HIDDEN void Dispose();

    /// Inserts into `package.loaders`; a negative position counts from the end, and -1 appends.
    HIDDEN void AddSearcher(std::function<int(lua_State*)> searcher, int index);
    /// Offers a module to `require`.
    HIDDEN void AddBuildin(const std::string& name, CFunction open);
    HIDDEN void AddLoader(CustomLoader loader);
    /// Adds a step to the construction of every later environment.
    HIDDEN static void AddIniter(Initer initer);
    /// Objects of the type named `alias` look to scripts as objects of `type` do.
    HIDDEN void Alias(const Type* type, std::string_view alias);

    /// The installation identifier.
    static std::string GetQrvID();
    static std::string ReloadQrvID();

    /// The search path of the base scripts, and that of one distribution flag.
    PROPERTY static std::string luaPackagePath();
    static std::string GetLuaDistributePath(const std::string& flag);
    /// Rebuilds `package.path` from the distribution flags, and puts the package loader first when scripts are read
    /// from the package.
    HIDDEN static int CSFuncResetLoaders(lua_State* L);

    // For code that works on the stack, inside an EnvScope.
    /// Raises once the environment is disposed.
    HIDDEN lua_State* L() const { return rawL ? rawL : ThrowDisposed(); }
    HIDDEN ReentrantLock& luaEnvLock() { return luaLock; }
    /// Logs the error on top of the stack, cuts the stack back, and raises the host error that it carries, or else a
    /// LuaException.
    HIDDEN [[noreturn]] void ThrowExceptionFromError(lua_State* L, int oldTop);
    /// Any thread may call it.
    HIDDEN void equeueGCAction(GCAction action);

private:
    friend class EnvScope;
    friend class LuaBase;

    HIDDEN [[noreturn]] static lua_State* ThrowDisposed();
    HIDDEN void Open();
    HIDDEN void Close();
    HIDDEN void OpenSearchers();
    HIDDEN int LoadBuiltinLib(lua_State* L) const;
    HIDDEN int LoadFromCustomLoaders(lua_State* L) const;
    HIDDEN int Collector(int request, int data = 0);
    HIDDEN int CollectorSetting(int request);

    HIDDEN lua_State* rawL = nullptr;
    HIDDEN Ref<LuaTable> _G;
    HIDDEN std::unique_ptr<ObjectTranslator> translator;
    HIDDEN int errorFuncRef = -1;
    HIDDEN ReentrantLock luaLock;
    HIDDEN int last_check_point = 0;
    HIDDEN std::mutex refQueueLock;
    HIDDEN std::vector<GCAction> refQueue;
    HIDDEN std::vector<CustomLoader> customLoaders;
    HIDDEN std::map<std::string, CFunction, std::less<>> buildin_initer;
};

}
