#pragma once

#include "platform/runtime/runtime.h"

#include <map>

namespace qx::Android {

QX_EXCEPTION(JavaException, Exception, "Engine.JavaException", "The Java call failed.");

/// An object, the static side of a class, or a proxy that the host hands to Java: methods and fields by name.
/// It is set up before it is shared; after that any thread may call it.
class JavaObject final : public Object {
public:
    using Arguments = std::span<const Value>;
    using Method = std::function<Value(Arguments)>;

    /// For a proxy, the name of the interface that it implements.
    explicit JavaObject(std::string className) : className(std::move(className)) {}

    const std::string& ClassName() const { return className; }
    /// A call with another number of arguments does not find the method. Both give this object, for chaining.
    Ref<JavaObject> Define(const std::string& name, size_t argumentCount, Method method);
    Ref<JavaObject> SetField(const std::string& name, Value value);

    /// A missing method or field raises JavaException.
    Value Call(const std::string& name, std::initializer_list<Value> arguments = {}) const;
    Value GetField(const std::string& name) const;
    /// For a method that answers an object; any other answer raises.
    Ref<JavaObject> CallForObject(const std::string& name, std::initializer_list<Value> arguments = {}) const;

private:
    std::string className;
    std::map<std::pair<std::string, size_t>, Method> methods;
    std::map<std::string, Value> fields;
};

/// The Java classes of this process, by their dotted names. The desktop has a few that answer questions about the
/// device; asking for any other raises JavaException.
class Java {
public:
    /// The static method of a class that makes an instance.
    static constexpr const char* constructor = "<init>";

    /// Adds the static side of a class, in place of any of that name.
    static void Register(const Ref<JavaObject>& statics);
    static Ref<JavaObject> FindClass(const std::string& name);
    /// Every class that is registered, by name; ReplaceClasses puts such a set in place of all of them.
    static std::map<std::string, Ref<JavaObject>> Classes();
    static void ReplaceClasses(std::map<std::string, Ref<JavaObject>> classes);
    static Ref<JavaObject> NewObject(const std::string& className, std::initializer_list<Value> arguments = {});
    /// The activity that the engine runs in.
    static Ref<JavaObject> CurrentActivity();
};

}
