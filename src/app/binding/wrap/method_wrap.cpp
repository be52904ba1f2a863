#include "app/binding/wrap/method_wrap.h"

#include "app/binding/translator/object_checkers.h"

namespace qx::Vesper {

namespace {

std::string NameInErrors(const Type& type, const Method& method, bool isWrapped) {
    if (!isWrapped)
        return type.IsDelegate() ? type.FullName() : method.Name();
    return type.DottedName() + (method.IsConstructor() ? " constructor!" : "." + method.Name() + "!");
}

}

bool CallRules::Accepts(lua_State* L, int index, const Type* type) const {
    return isWrapped ? translator.Assignable(L, index, type) : ObjectCheckers::Check(translator, L, index, type);
}

void CallRules::RefuseForeignUserdata(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA && !Lua::BlockAt<HostBlock>(L, 1))
        throw InvalidCastException("The receiver is not a host object.");
}

OverloadMethodWrap::OverloadMethodWrap(CallRules rules, const Method& method)
    : rules(rules), method(method), targetNeeded(!method.IsStatic() && !method.IsConstructor()),
      writesArguments(std::ranges::any_of(method.Parameters(), &Parameter::IsByReference)),
      readsInPlace(std::ranges::none_of(method.Parameters(),
                                        [](const Parameter& parameter) {
                                            return parameter.IsOptional() || parameter.IsVariadic() ||
                                                   parameter.IsOut();
                                        })),
      luaStackPosStart(targetNeeded || method.IsConstructor() ? 2 : 1) {
    for (const Parameter& parameter : method.Parameters()) {
        const ValueKind kind = parameter.type->PrimitiveKind();
        const bool isNumber = parameter.type->IsPrimitive() && (kind == ValueKind::Int32 || kind == ValueKind::Double);
        numberKinds.push_back(isNumber ? kind : ValueKind::Null);
    }
}

bool OverloadMethodWrap::Check(lua_State* L) const {
    const int top = lua_gettop(L);
    int position = luaStackPosStart;
    for (const Parameter& parameter : method.Parameters()) {
        if (parameter.IsOut())
            continue;
        if (parameter.IsVariadic())
            return position > top || rules.Accepts(L, position, parameter.type->GetElementType());
        if (position > top ? !parameter.IsOptional() : !rules.Accepts(L, position++, parameter.type))
            return false;
    }
    return position == top + 1;
}

int OverloadMethodWrap::Call(lua_State* L) const {
    // Each call has its own arguments, because the method may come back here through a script. There is a kind for
    // each parameter, and their count is read here without a look at the method first.
    const size_t count = numberKinds.size();
    if (count <= 2) [[likely]] {
        std::array<Value, 2> args;
        return CallWith(L, std::span(args).first(count));
    }
    return CallWithMany(L, count);
}

int OverloadMethodWrap::CallWithMany(lua_State* L, size_t count) const {
    if (count <= 12) {
        std::array<Value, 12> args;
        return CallWith(L, std::span(args).first(count));
    }
    std::vector<Value> args(count);
    return CallWith(L, args);
}

int OverloadMethodWrap::CallWith(lua_State* L, std::span<Value> args) const {
    // An object that scripts hold is called in its slot, and the pin keeps it alive for the call, which so takes no
    // share of it: two atomic operations at every call.
    Value* const pooled = targetNeeded ? rules.translator.FindPooledObject(L, 1) : nullptr;
    Object* const object = pooled ? pooled->AsObject() : nullptr;
    const ObjectPool::Pin pin(rules.translator.objects, object);
    Value target = targetNeeded && !pooled ? ReadTarget(L) : Value();
    if (readsInPlace) [[likely]] {
        for (size_t index = 0; index < args.size(); ++index) {
            const int position = luaStackPosStart + static_cast<int>(index);
            // A number other than 0 reads as the typed read gives it; 0 may be a 64-bit integer's userdata.
            if (const ValueKind kind = numberKinds[index]; kind != ValueKind::Null) {
                if (const double number = lua_tonumber(L, position); number != 0) {
                    PlaceNumber(args[index], kind, number);
                    continue;
                }
            }
            ReadArgument(L, position, args[index], method.Parameters()[index]);
        }
    } else {
        args = args.first(ReadArguments(L, args));
    }
    // A script that read an argument may have emptied or refilled the slot: the call is still the object's.
    if (pooled && pooled->AsObject() != object) [[unlikely]]
        target = Value(object);
    Value& self = pooled && target.IsNull() ? *pooled : target;
    const Value result = method.Invoke(self, args);
    if (self.IsStruct()) [[unlikely]]
        rules.WriteBack(L, 1, self);
    if (writesArguments) [[unlikely]]
        return PushResultAndWrittenArguments(L, result, args);
    if (!method.ReturnType())
        return 0;
    rules.translator.PushAny(L, result);
    return 1;
}

void OverloadMethodWrap::PlaceNumber(Value& argument, ValueKind kind, double number) {
    // Built where it stays: a value moved in is copied whole, and reading the number back so soon after it was
    // stored, in wider pieces than it was stored in, makes the processor wait for the store to reach its cache.
    // The argument is still none, which owns nothing.
    ::new (static_cast<void*>(&argument)) Value(ObjectTranslator::NumberOfKind(kind, number));
}

Value OverloadMethodWrap::ReadTarget(lua_State* L) const {
    return rules.ReadTarget(L);
}

void OverloadMethodWrap::ReadArgument(lua_State* L, int position, Value& argument, const Parameter& parameter) const {
    argument = rules.Read(L, position, parameter.type);
}

int OverloadMethodWrap::PushResultAndWrittenArguments(lua_State* L, const Value& result,
                                                      std::span<const Value> args) const {
    // Results must not land on the positions of arguments that the script left out.
    Lua::Reserve(L, 2 * args.size() + LUA_MINSTACK);
    lua_settop(L, luaStackPosStart + static_cast<int>(args.size()));
    const int results = method.ReturnType() ? 1 : 0;
    if (results)
        rules.translator.PushAny(L, result);
    return results + PushWrittenArguments(L, args);
}

size_t OverloadMethodWrap::ReadArguments(lua_State* L, std::span<Value> args) const {
    const std::span<const Parameter> parameters = method.Parameters();
    int position = luaStackPosStart;
    for (size_t index = 0; index < args.size(); ++index) {
        const Parameter& parameter = parameters[index];
        if (parameter.IsVariadic())
            args[index] = rules.translator.GetParams(L, position, parameter.type);
        else if (parameter.IsOptional() && position > lua_gettop(L))
            return index;
        else if (!parameter.IsOut())
            args[index] = rules.Read(L, position++, parameter.type);
    }
    return args.size();
}

int OverloadMethodWrap::PushWrittenArguments(lua_State* L, std::span<const Value> args) const {
    int pushed = 0;
    int position = luaStackPosStart;
    for (size_t index = 0; index < args.size(); ++index) {
        const Parameter& parameter = method.Parameters()[index];
        if (parameter.IsByReference()) {
            const bool isGivenStructure = !parameter.IsOut() && parameter.type != TypeOf<Decimal>() &&
                                          rules.translator.SafeGetCSObj(L, position).GetType() == parameter.type;
            if (isGivenStructure)
                rules.WriteBack(L, position, args[index]);
            rules.translator.PushAny(L, args[index]);
            ++pushed;
        }
        position += !parameter.IsOut();
    }
    return pushed;
}

MethodWrap::MethodWrap(ObjectTranslator& translator, const Type& type, std::span<const Method* const> methods,
                       bool isWrapped)
    : methodName(NameInErrors(type, *methods.front(), isWrapped)) {
    for (const Method* method : methods)
        if (!method->ContainsGenericParameters())
            overloads.emplace_back(CallRules(translator, isWrapped), *method);
    isDirect = overloads.size() == 1 && !overloads.front().HasDefalutValue() && !methods.front()->IsConstructor();
}

int MethodWrap::Resolve(lua_State* L) const {
    for (const OverloadMethodWrap& overload : overloads)
        if (overload.Check(L))
            return overload.Call(L);
    throw ScriptError("invalid arguments to {}", methodName);
}

}
