/*
 * Keeps one process-wide table of class statics by name, and answers calls and field reads on
 * objects that are themselves maps of callables and values. The table fills from DesktopClasses()
 * when it is first used, and each later access takes its mutex. The objects' own maps are read
 * without a lock. A lookup that finds nothing, or an answer that is no object where one is needed,
 * ends in a JavaException.
 */
#include "platform/android/java.h"

#include "platform/android/desktop_classes.h"

#include <fmt/format.h>

namespace qx::Android {

namespace {

struct Classes {
    Classes() {
        for (const Ref<JavaObject>& statics : DesktopClasses())
            byName[statics->ClassName()] = statics;
    }

    std::mutex mutex;
    std::map<std::string, Ref<JavaObject>> byName;
};

// The first caller builds the table, once even when threads race. DesktopClasses() must not come
// back here, since entering the initialisation of a local static again is undefined.
Classes& TheClasses() {
    static Classes classes;
    return classes;
}

Ref<JavaObject> AsJavaObject(const Value& value, std::string_view source) {
    const Ref<JavaObject> object = TryCast<JavaObject>(value);
    if (!object)
        throw JavaException(fmt::format("java.lang.NullPointerException: {} is no object", source));
    return object;
}

}

Ref<JavaObject> JavaObject::Define(const std::string& name, size_t argumentCount, Method method) {
    methods[{name, argumentCount}] = std::move(method);
    return this;
}

Ref<JavaObject> JavaObject::SetField(const std::string& name, Value value) {
    fields[name] = std::move(value);
    return this;
}

Value JavaObject::Call(const std::string& name, std::initializer_list<Value> arguments) const {
    // The argument count is part of the key, so one name may stand for several methods, but their
    // argument types do not tell them apart.
    const auto found = methods.find({name, arguments.size()});
    if (found == methods.end())
        throw JavaException(fmt::format("java.lang.NoSuchMethodError: {}.{}", className, name));
    // The method sees a view of the caller's list, which ends with the call: it must copy what it
    // keeps.
    return found->second(arguments);
}

Value JavaObject::GetField(const std::string& name) const {
    const auto found = fields.find(name);
    if (found == fields.end())
        throw JavaException(fmt::format("java.lang.NoSuchFieldError: {}.{}", className, name));
    return found->second;
}

Ref<JavaObject> JavaObject::CallForObject(const std::string& name, std::initializer_list<Value> arguments) const {
    return AsJavaObject(Call(name, arguments), name);
}

void Java::Register(const Ref<JavaObject>& statics) {
    const std::lock_guard lock(TheClasses().mutex);
    TheClasses().byName[statics->ClassName()] = statics;
}

std::map<std::string, Ref<JavaObject>> Java::Classes() {
    const std::lock_guard lock(TheClasses().mutex);
    return TheClasses().byName;
}

void Java::ReplaceClasses(std::map<std::string, Ref<JavaObject>> classes) {
    const std::lock_guard lock(TheClasses().mutex);
    TheClasses().byName = std::move(classes);
}

Ref<JavaObject> Java::FindClass(const std::string& name) {
    const std::lock_guard lock(TheClasses().mutex);
    const auto found = TheClasses().byName.find(name);
    if (found == TheClasses().byName.end())
        throw JavaException("java.lang.ClassNotFoundException: " + name);
    return found->second;
}

Ref<JavaObject> Java::NewObject(const std::string& className, std::initializer_list<Value> arguments) {
    // The lock is released once FindClass returns, so a constructor may itself look up classes.
    return FindClass(className)->CallForObject(constructor, arguments);
}

Ref<JavaObject> Java::CurrentActivity() {
    return AsJavaObject(FindClass(playerClass)->GetField("currentActivity"), "currentActivity");
}

}
