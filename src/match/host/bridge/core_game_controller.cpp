#include "match/host/bridge/core_game_controller.h"

#include "foundation/logging/log.h"
#include "match/host/bridge/data_provider.h"
#include "platform/lua/interruption.h"
#include "platform/runtime/threads/threads.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/state/lua_state.h"
#include "script/binding/values/lua_func.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/dynamic/model/dynamic_helper.h"

#include <sys/resource.h>
#include <unistd.h>

namespace qx::CoreGame {

namespace {

/// Empty on other threads.
thread_local std::stop_token workerStop;

/// The system refuses this to most users, and the worker then runs as any other thread.
void TryRaisePriority() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), -2);
}

/// The shutdown joins the worker, so it interrupts a simulation that pays no heed to the stop request.
void InterruptAtShutdown(lua_State* L) {
    Lua::InterruptWhen(L, Shutdown::IsRequested, "the client is quitting");
}

void LogScriptError(lua_State* L) {
    Log::Info("{}", DynamicHelper::UnwrapDynamic(LuaTransHelper::GetLua(L, -1)).ToString());
}

bool LoadSimulation() {
    VantelLuaSimple::Init();
    lua_State* L = VantelLuaSimple::GlobalLua()->L();
    InterruptAtShutdown(L);
    lua_getglobal(L, "require");
    lua_pushliteral(L, "vesper.coregame.entry");
    if (lua_pcall(L, 1, 0, 0) != 0) {
        Log::Error("Core game thread failed to start.");
        LogScriptError(L);
        return false;
    }
    Log::Info("Core game thread started successfully.");
    return true;
}

void CloseSimulation() {
    if (VantelLuaSimple::IsDisposed())
        return;
    Log::Info("Core game thread lua state disposing...");
    VantelLuaSimple::Dispose();
    Log::Info("Core game thread lua state disposed.");
}

}

void CoreGameController::Start() {
    StopWorkerThread();
    StartWorkerThread();
}

void CoreGameController::StartWorkerThread() {
    MainThread::Require("Starting the simulation");
    if (isWorkerThreadStarted || Shutdown::IsRequested())
        return;
    // The framework takes the thread of its first state for the main one.
    VantelLua::GlobalLua();
    if (!workerThread.joinable())
        Shutdown::At(Shutdown::Stage::StopThreads, [] {
            StopWorkerThread();
            workerThread = {};
        });

    // Clear the request first: a new worker must not see the old one's stop.
    isNeedToStop = false;
    ++livingWorkers;
    workerThread = std::jthread([previous = std::move(workerThread)](std::stop_token stop) mutable {
        // There is one script state and one bridge, which the previous worker closes and empties as it ends.
        if (previous.joinable())
            previous.join();
        workerStop = std::move(stop);
        TryRaisePriority();
        WorkerEntry();
        --livingWorkers;
    });
    isWorkerThreadStarted = true;
}

void CoreGameController::StopWorkerThread() {
    MainThread::Require("Stopping the simulation");
    if (!std::exchange(isWorkerThreadStarted, false))
        return;
    Log::Info("Stop Worker Thread");
    isNeedToStop = true;
    Log::Info("DataProvider continue on StopWorkerThread");
    DataProvider::Continue();
    // Unlike that signal, this outlasts a reset of the bridge and the next start.
    workerThread.request_stop();
}

bool CoreGameController::NeedToStop() {
    return isNeedToStop || workerStop.stop_requested();
}

std::stop_token CoreGameController::StopToken() {
    return workerStop.stop_possible() ? workerStop : Shutdown::Token();
}

void CoreGameController::WorkerEntry() {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    Log::Failures([] {
        if (LoadSimulation())
            WorkMain();
    });
    Log::Failures(CloseSimulation);
    Log::Failures(DataProvider::Stop);
    Log::Info("Core game thread ended. Execution time: {}ms",
              duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void CoreGameController::WorkMain() {
    DataProvider::Reset();
    lua_State* L = VantelLuaSimple::GlobalLua()->L();
    LuaTransHelper::GetGlobal(L, "matchManager");
    LuaTransHelper::GetField(L, -1, "main");
    const Value manager[] = {LuaTransHelper::GetLuaOnStack(L, lua_gettop(L) - 1)};
    if (LuaFuncHelper::PushArgsAndCallRaw(L, manager) != 0)
        LogScriptError(L);
}

}
