#pragma once

#include <memory>
#include <string>

/// The native plug-in "EventPlugin", through which Java code raises and handles named events. The desktop has no
/// Java side, so there it does nothing until one is installed.
namespace qx::EventPlugin {

using CEventHandler = void (*)(const char* eventName);

/// What the plug-in may call, from any thread. Texts are UTF-8 and end in a zero.
struct Callbacks {
    int (*func_RegHandler)(const char* name, CEventHandler handler);
    int (*func_RegJavaHandler)(const char* name, void* runnable);
    void (*func_UnregHandler)(const char* name, int position);
    int (*func_NewCallToken)();
    void (*func_TrigEvent)(const char* name, int token);
    bool (*func_GetValBool)();
    double (*func_GetValNum)();
    void* (*func_GetValPtr)();
    int (*func_GetValStrTo)(char* buffer);
    void (*func_SetValBool)(bool value);
    void (*func_SetValNum)(double value);
    void (*func_SetValPtr)(void* value);
    void (*func_SetValStr)(const char* value);
    void (*func_UnsetVal)();
    int (*func_GetParamCount)(int token);
    void (*func_SetParamCount)(int token, int count);
    void (*func_GetParam)(int token, int index);
    void (*func_SetParam)(int token, int index);
    void* (*func_GetLuaState)();
    void (*func_GetGlobal)(const char* path);
    void (*func_SetGlobal)(const char* path);
};

/// The plug-in's entry points. A runnable is its handle on a Java handler.
class Library {
public:
    virtual ~Library() = default;
    virtual void luaevent_init(const std::string& /*libraryPath*/, const Callbacks&) {}
    /// The handler has run, and stored its results, when this returns.
    virtual void luaevent_calljava(const std::string& /*eventName*/, void* /*runnable*/) {}
    virtual void luaevent_releasejava(void* /*runnable*/) {}
};

std::shared_ptr<Library> Current();
void Install(std::shared_ptr<Library> library);

/// The folder of the application's native libraries, from the package name that its own folders give away.
std::string LibraryPath();

}
