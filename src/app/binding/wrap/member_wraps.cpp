#include "app/binding/wrap/member_wraps.h"

#include "app/binding/translator/delegate_bridge.h"

namespace qx::Vesper::MemberWraps {

namespace {

// Where an accessor finds its operands.
constexpr int keyIndex = 2;
constexpr int valueIndex = 3;

std::string Label(const Type& type, std::string_view member) {
    return fmt::format("{}.{}", type.DottedName(), member);
}

std::string Label(const Method& method) {
    return Label(*method.DeclaringType(), method.Name());
}

/// The target of a field or indexer. `action` and `name` describe the access for the error.
Value ExpectTarget(const CallRules& rules, lua_State* L, const Type& type, std::string_view action,
                   std::string_view name) {
    if (rules.isWrapped)
        return rules.ReadTarget(L);
    Value target = rules.translator.SafeGetCSObj(L, 1);
    if (!target.IsInstanceOf(&type))
        throw ScriptError("Expected type {}, but got {}, while {} {}", type.FullName(),
                          target.IsNull() ? "null" : target.GetType()->FullName(), action, name);
    return target;
}

Value FieldTarget(const CallRules& rules, lua_State* L, const Field& field, std::string_view action) {
    return field.IsStatic() ? Value() : ExpectTarget(rules, L, *field.declaringType, action, field.name);
}

[[noreturn]] void ThrowUnfitValue(const Type& owner, std::string_view member, const Type& wanted) {
    throw ScriptError("{}.{} Expected type {}", owner.Name(), member, wanted.FullName());
}

int CallIndexer(const CallRules& rules, lua_State* L, const Type& type, const Method& method) {
    const bool isSetter = !method.ReturnType();
    Value target = ExpectTarget(rules, L, type, isSetter ? "set prop" : "get prop", "Item");
    std::array<Value, 2> args{rules.Read(L, keyIndex, method.Parameters()[0].type)};
    if (isSetter) {
        args[1] = rules.Read(L, valueIndex, method.Parameters()[1].type);
        if (args[1].IsNull() && !rules.isWrapped)
            ThrowUnfitValue(type, "Item", *method.Parameters()[1].type);
    }
    Value result;
    try {
        result = method.Invoke(target, std::span(args).first(method.Parameters().size()));
    } catch (const std::exception& error) {
        if (rules.isWrapped)
            throw;
        throw ScriptError("try to {} {}.Item throw a exception:{}: {},stack:{}", isSetter ? "set" : "get",
                          type.FullName(), KindOf(error), error.what(), TraceOf(error));
    }
    if (isSetter) {
        rules.WriteBack(L, 1, target);
        return 0;
    }
    rules.translator.PushAny(L, result);
    return 1;
}

/// The accessor that the operator asks for. `position` is the operator's.
const Method& ChooseAccessor(const CallRules& rules, lua_State* L, const Type& type, const EventInfo& event,
                             int position) {
    const std::string_view symbol = Lua::TextAt(L, position);
    const bool isKnown = symbol == "+" || symbol == "-";
    const Method* accessor = symbol == "+" ? event.add : event.remove;
    if (rules.isWrapped && (!isKnown || !accessor || lua_gettop(L) != position + 1))
        throw ScriptError("invalid arguments to {}!", Label(type, event.name));
    if (!isKnown)
        throw ScriptError("invalid #{}, needed: '+' or '-'{}", position, event.handlerType->FullName());
    if (!accessor)
        throw ScriptError("no remove for event {}", event.name);
    return *accessor;
}

int CallEvent(const CallRules& rules, lua_State* L, const Type& type, const EventInfo& event) {
    Value target;
    if (!event.IsStatic()) {
        target = rules.ReadTarget(L);
        if (target.IsNull() && !rules.isWrapped)
            throw ScriptError("invalid #1, needed:{}", type.FullName());
    }
    const int position = event.IsStatic() ? 2 : 3;
    Value handler = ObjectCasters::Cast(rules.translator, L, position, event.handlerType);
    if (handler.IsNull() && rules.isWrapped)
        throw ScriptError("#{} need {}!", position, event.handlerType->DottedName());
    if (handler.IsNull())
        throw ScriptError("invalid #{}, needed:{}", position, event.handlerType->FullName());
    ChooseAccessor(rules, L, type, event, position - 1).Invoke(target, std::span(&handler, 1));
    return 0;
}

int ConstructDelegate(ObjectTranslator& translator, lua_State* L) {
    const Type* type = translator.FindType(L, 1);
    if (!type || !type->IsDelegate())
        throw ScriptError("delegate constructor: #1 argument must be a Delegate's type");
    translator.Push(L, ObjectCasters::Cast(translator, L, 2, type));
    return 1;
}

}

const Lua::NativeFunction& FieldGetter(CallRules rules, const Field& field) {
    return rules.translator.Guard(Label(*field.declaringType, field.name), [rules, &field](lua_State* L) {
        Value target = FieldTarget(rules, L, field, "get field");
        rules.translator.PushAny(L, field.Get(target));
        return 1;
    });
}

const Lua::NativeFunction& FieldSetter(CallRules rules, const Field& field) {
    return rules.translator.Guard(Label(*field.declaringType, field.name), [rules, &field](lua_State* L) {
        Value target = FieldTarget(rules, L, field, "set field");
        const Value value = rules.Read(L, valueIndex, field.type);
        if (value.IsNull() && field.type->IsValueType() && field.type->Kind() != TypeKind::Nullable)
            ThrowUnfitValue(*field.declaringType, field.name, *field.type);
        field.Set(target, value);
        rules.WriteBack(L, 1, target);
        return 0;
    });
}

// As a method is called, an object that scripts hold is read and written in its slot, which the pin keeps alive for
// the access without a share of its own: two atomic operations at every access.
const Lua::NativeFunction& PropertyGetter(CallRules rules, const Method& getter) {
    return rules.translator.Guard(Label(getter), [rules, &getter](lua_State* L) {
        Value* const pooled = getter.IsStatic() ? nullptr : rules.translator.FindPooledObject(L, 1);
        const ObjectPool::Pin pin(rules.translator.objects, pooled ? pooled->AsObject() : nullptr);
        Value target = getter.IsStatic() || pooled ? Value() : rules.ReadTarget(L);
        rules.translator.PushAny(L, getter.Invoke(pooled ? *pooled : target, {}));
        return 1;
    });
}

const Lua::NativeFunction& PropertySetter(CallRules rules, const Method& setter) {
    return rules.translator.Guard(Label(setter), [rules, &setter](lua_State* L) {
        Value* const pooled = setter.IsStatic() ? nullptr : rules.translator.FindPooledObject(L, 1);
        Object* const object = pooled ? pooled->AsObject() : nullptr;
        const ObjectPool::Pin pin(rules.translator.objects, object);
        Value target = setter.IsStatic() || pooled ? Value() : rules.ReadTarget(L);
        Value value = rules.Read(L, valueIndex, setter.Parameters()[0].type);
        // A script that the read of the value ran may have emptied or refilled the slot: the store is still the
        // object's.
        if (pooled && pooled->AsObject() != object) [[unlikely]]
            target = Value(object);
        Value& self = pooled && target.IsNull() ? *pooled : target;
        setter.Invoke(self, std::span(&value, 1));
        rules.WriteBack(L, 1, self);
        return 0;
    });
}

bool IsIndexer(const Method& method) {
    const size_t count = method.Parameters().size();
    const bool hasShape =
        method.ReturnType() ? method.Name() == "get_Item" && count == 1 : method.Name() == "set_Item" && count == 2;
    return hasShape && !method.IsStatic() && !method.Parameters()[0].type->IsAssignableFrom(TypeOf<std::string>());
}

const Lua::NativeFunction* Indexer(CallRules rules, const Type& type, std::string_view name) {
    std::vector<const Method*> candidates;
    for (const Method* method : type.Members().methods)
        if (method->Name() == name && method->IsPublic() && IsIndexer(*method))
            candidates.push_back(method);
    if (candidates.empty())
        return nullptr;
    return &rules.translator.Guard(Label(type, name), [rules, &type, candidates](lua_State* L) {
        for (const Method* method : candidates)
            if (rules.translator.Assignable(L, keyIndex, method->Parameters()[0].type))
                return CallIndexer(rules, L, type, *method);
        return Lua::keyNotHandled;
    });
}

const Lua::NativeFunction& GetEventWrap(CallRules rules, const Type& type, const EventInfo& event) {
    return rules.translator.Guard(Label(type, event.name),
                                  [rules, &type, &event](lua_State* L) { return CallEvent(rules, L, type, event); });
}

const Lua::NativeFunction& GetConstructorWrap(CallRules rules, const Type& type) {
    ObjectTranslator& translator = rules.translator;
    if (type.IsDelegate())
        return translator.Guard("delegate constructor",
                                [&translator](lua_State* L) { return ConstructDelegate(translator, L); });

    std::vector<const Method*> constructors;
    std::ranges::copy_if(type.Members().constructors, std::back_inserter(constructors), &Method::IsPublic);
    std::optional<MethodWrap> overloads;
    if (!constructors.empty())
        overloads.emplace(translator, type, constructors, rules.isWrapped);
    return translator.Guard(Label(type, "ctor"), [rules, &type, overloads](lua_State* L) {
        if (type.IsValueType() && (!overloads || (lua_gettop(L) == 1 && !type.DefaultConstructor()))) {
            rules.translator.PushAny(L, type.DefaultValue());
            return 1;
        }
        if (overloads)
            return (*overloads)(L);
        if (rules.isWrapped)
            throw ScriptError("{} does not have a constructor!", type.DottedName());
        throw ScriptError("No constructor for {}", type.FullName());
    });
}

const Lua::NativeFunction& EnumCast(CallRules rules, const Type& type) {
    return rules.translator.Guard(Label(type, "__CastFrom"), [rules, &type](lua_State* L) {
        if (!lua_isstring(L, 1))
            throw ScriptError("#1 argument must be a integer or a string");
        try {
            rules.translator.Push(L, ObjectCasters::Cast(rules.translator, L, 1, &type));
        } catch (const ArgumentException& error) {
            throw ScriptError("cast to {} exception:{}", type.FullName(), FullText(error));
        }
        return 1;
    });
}

void PushPatch(ObjectTranslator& translator, lua_State* L, const PatchSlot& slot) {
    translator.PushAny(L, slot.Get());
}

void StorePatch(ObjectTranslator& translator, lua_State* L, int index, PatchSlot& slot) {
    slot.Set(lua_isfunction(L, index) ? translator.CreateDelegateBridge(L, index) : nullptr);
}

}
