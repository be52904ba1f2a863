#include "platform/runtime/reflection/built_in.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

namespace qx {

namespace BuiltIn {

namespace {

constexpr uint16_t isStatic = MemberFlags::Static;
constexpr uint16_t isAccessor = MemberFlags::Special;

constinit std::array<const Type*, static_cast<size_t>(ValueKind::Object) + 1> typesOfKinds{};
constinit const Type* valueTypeBase = nullptr;
constinit const Type* enumBase = nullptr;
constinit const Type* nullableDefinition = nullptr;

void ListObjectMembers(const Type& type, MemberList& members) {
    members.Add(".ctor", &type, {}, MemberFlags::Constructor, [](Value&, Args) -> Value { return New<Object>(); });
    members.Add("ToString", TypeOf<std::string>(), {}, 0, [](Value& self, Args) -> Value { return self.ToString(); });
    members.Add("Equals", TypeOf<bool>(), {Takes<Value>("other")}, 0,
                [](Value& self, Args args) -> Value { return self == args[0]; });
    members.Add("GetHashCode", TypeOf<int>(), {}, 0, [](Value& self, Args) -> Value { return self.GetHashCode(); });
    members.Add("GetType", TypeOf<Type>(), {}, 0, [](Value& self, Args) -> Value { return self.GetType(); });
    members.Add("ReferenceEquals", TypeOf<bool>(), {Takes<Value>("a"), Takes<Value>("b")}, isStatic,
                [](Value&, Args args) -> Value {
                    return args[0].IsNull() ? args[1].IsNull()
                                            : args[0].AsObject() && args[0].AsObject() == args[1].AsObject();
                });
}

Value Substring(Value& self, Args args) {
    const std::u16string units = Strings::ToUtf16(self.AsString());
    const int64_t start = args[0].As<int>();
    const int64_t length = args.size() > 1 ? args[1].As<int>() : std::ssize(units) - start;
    if (start < 0 || length < 0 || start + length > std::ssize(units))
        throw ArgumentOutOfRangeException("The range is outside the text.");
    return Strings::FromUtf16(std::u16string_view(units).substr(start, length));
}

Value FormatText(Value&, Args args) {
    const Array<Value> values = args[1].As<Array<Value>>();
    return Strings::Format(args[0].AsString(), values ? std::span(values.Items()) : std::span<Value>());
}

void ListStringMembers(const Type& type, MemberList& members) {
    const Parameter text = Takes<std::string>("text");
    members.Add("get_Length", TypeOf<int>(), {}, isAccessor,
                [](Value& self, Args) -> Value { return Strings::Utf16Length(self.AsString()); });
    members.Add("Substring", &type, {Takes<int>("start")}, 0, Substring);
    members.Add("Substring", &type, {Takes<int>("start"), Takes<int>("length")}, 0, Substring);
    members.Add("Contains", TypeOf<bool>(), {text}, 0,
                [](Value& self, Args args) -> Value { return Strings::Contains(self.AsString(), args[0].AsString()); });
    members.Add("Replace", &type, {text, text}, 0, [](Value& self, Args args) -> Value {
        return Strings::Replace(self.AsString(), args[0].AsString(), args[1].AsString());
    });
    members.Add("Trim", &type, {}, 0, [](Value& self, Args) -> Value { return Strings::Trim(self.AsString()); });
    members.Add("ToLower", &type, {}, 0, [](Value& self, Args) -> Value { return Strings::ToLower(self.AsString()); });
    members.Add("ToUpper", &type, {}, 0, [](Value& self, Args) -> Value { return Strings::ToUpper(self.AsString()); });
    members.Add("IsNullOrEmpty", TypeOf<bool>(), {text}, isStatic,
                [](Value&, Args args) -> Value { return args[0].AsString().empty(); });
    members.Add("Format", &type, {text, Takes<Array<Value>>("args", Parameter::Variadic)}, isStatic, FormatText);
}

template <class T>
void ListNumberMembers(const Type& type, MemberList& members) {
    members.fields.push_back(
        {"MinValue", &type, &type, isStatic, [](Value&) -> Value { return std::numeric_limits<T>::lowest(); }});
    members.fields.push_back(
        {"MaxValue", &type, &type, isStatic, [](Value&) -> Value { return std::numeric_limits<T>::max(); }});
    members.Add("Parse", &type, {Takes<std::string>("text")}, isStatic,
                [](Value&, Args args) { return Convert::ChangeType(args[0], TypeOf<T>()); });
}

template <class T>
void DefinePrimitive(const char* name) {
    const ValueKind kind = Value(T{}).Kind();
    TypeDefinition definition{.fullName = name, .kind = TypeKind::Primitive, .base = valueTypeBase, .valueKind = kind};
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
        definition.listMembers = ListNumberMembers<T>;
    typesOfKinds[static_cast<size_t>(kind)] = Registry::Define(std::move(definition));
}

QX_DEFINES_BUILT_IN_TYPES void DefineAtStart() {
    const Type* object = TypeSlot<Object>::type = Registry::Define(
        {.fullName = "System.Object", .cppType = &typeid(Object), .isWrapped = true, .listMembers = ListObjectMembers});
    valueTypeBase = Registry::Define({.fullName = "System.ValueType", .base = object, .isAbstract = true});
    enumBase = Registry::Define({.fullName = "System.Enum", .base = valueTypeBase, .isAbstract = true});
    typesOfKinds[static_cast<size_t>(ValueKind::String)] = Registry::Define({.fullName = "System.String",
                                                                             .kind = TypeKind::String,
                                                                             .base = object,
                                                                             .valueKind = ValueKind::String,
                                                                             .listMembers = ListStringMembers});
    DefinePrimitive<bool>("System.Boolean");
    DefinePrimitive<char16_t>("System.Char");
    DefinePrimitive<int8_t>("System.SByte");
    DefinePrimitive<uint8_t>("System.Byte");
    DefinePrimitive<int16_t>("System.Int16");
    DefinePrimitive<uint16_t>("System.UInt16");
    DefinePrimitive<int32_t>("System.Int32");
    DefinePrimitive<uint32_t>("System.UInt32");
    DefinePrimitive<int64_t>("System.Int64");
    DefinePrimitive<uint64_t>("System.UInt64");
    DefinePrimitive<float>("System.Single");
    DefinePrimitive<double>("System.Double");
    DefinePrimitive<void*>("System.IntPtr");
    TypeSlot<GenericParameter<0>>::type = Registry::TypeParameter(0);
    TypeSlot<GenericParameter<1>>::type = Registry::TypeParameter(1);
    TypeSlot<GenericParameter<2>>::type = Registry::TypeParameter(2);
}

std::vector<Parameter> ParametersOf(std::span<const Type* const> types) {
    std::vector<Parameter> parameters;
    for (const Type* type : types)
        parameters.push_back({"arg", type});
    return parameters;
}

}

const Type* ValueTypeBase() {
    return valueTypeBase;
}

const Type* EnumBase() {
    return enumBase;
}

void DescribeDelegate(TypeDefinition& delegate, const Type* returnType, std::vector<Parameter> parameters) {
    delegate.kind = TypeKind::Delegate;
    delegate.base = TypeOf<DelegateObject>();
    delegate.listMembers = [returnType, parameters = std::move(parameters)](const Type&, MemberList& members) {
        members.Add("Invoke", returnType, parameters, 0,
                    [](Value& self, Args args) { return self.As<Ref<DelegateObject>>()->Call(args); });
    };
}

void DefineGenericTypes() {
    nullableDefinition = Registry::DefineGeneric("System.Nullable", 1, [](TypeDefinition& closed) {
        closed.kind = TypeKind::Nullable;
        closed.base = valueTypeBase;
    });
    for (int arity = 1; arity <= maxTypeParameters; ++arity) {
        Registry::DefineGeneric("System.Action", arity, [](TypeDefinition& closed) {
            DescribeDelegate(closed, nullptr, ParametersOf(closed.arguments));
        });
        Registry::DefineGeneric("System.Func", arity, [](TypeDefinition& closed) {
            DescribeDelegate(closed, closed.arguments.back(),
                             ParametersOf(std::span(closed.arguments).first(closed.arguments.size() - 1)));
        });
    }
    Registry::DelegateType(nullptr, {});
    DefineCollectionTypes();
}

}

const Type* TypeOfKind(ValueKind kind) {
    return BuiltIn::typesOfKinds[static_cast<size_t>(kind)];
}

const Type* NullableOf(const Type* type) {
    return type && type->IsValueType() ? Registry::Close(BuiltIn::nullableDefinition, std::span(&type, 1)) : type;
}

}
