/*
 * Gives dynamic values their default behaviour. A value holds one binding, either a stored host
 * value or a flag that means the object itself, and conversion, comparison, hashing and text read
 * it through Binding(). Hashing, text and the boolean conversion check for a self-binding first,
 * since forwarding to it would call the same method again. Field access and calls raise until
 * overridden, while an operator that is not served only logs and gives null. ScriptDynamic keeps
 * an integer reference in the same slot and compares by that.
 */
#include "script/dynamic/model/base_dynamic.h"

#include "foundation/logging/log.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

const Ref<BaseDynamic>& BaseDynamic::Empty() {
    // Allocated once and never destroyed, so the reference stays valid even while other statics
    // are torn down.
    static const auto& empty = *new Ref<BaseDynamic>(New<BaseDynamic>());
    return empty;
}

BaseDynamic* BaseDynamic::OfObject(Object& object) {
    const Type* wanted = TypeOf<BaseDynamic>();
    for (const Type* type = object.GetType(); type; type = type->BaseType())
        if (type == wanted)
            return static_cast<BaseDynamic*>(&object);
    return nullptr;
}

Value BaseDynamic::Binding() const {
    return bindsItself ? Value(this) : _Binding;
}

void BaseDynamic::Binding(Value value) {
    bindsItself = value.AsObject() == this;
    _Binding = bindsItself ? Value() : std::move(value);
}

Value BaseDynamic::GetFieldImp(const Value&) {
    throw NotImplementedException("__index meta-method Not Implemented.");
}

bool BaseDynamic::SetFieldImp(const Value&, const Value&) {
    throw NotImplementedException("__newindex meta-method Not Implemented.");
}

CallResults BaseDynamic::Call(Arguments) {
    throw NotImplementedException("__call meta-method Not Implemented.");
}

Value BaseDynamic::UnaryOp(std::string_view op) {
    if (op == "+")
        return this;
    Log::Info("__unary-op({}) meta-method Not Implemented.", op);
    return nullptr;
}

Value BaseDynamic::BinaryOp(std::string_view op, const Value& other) {
    if (op == "==")
        return Equals(other);
    Log::Info("__binary-op({}) meta-method Not Implemented.", op);
    return nullptr;
}

// Tries the object itself, then ConvertBinding, then a raw conversion of the bound value. An
// object bound to 3.0 gives 3 for an int in the last step, because 3.0 is not an int instance.
Value BaseDynamic::Convert(const Type* type) {
    if (!type)
        return nullptr;
    const RecursionGuard guard;
    Value converted = DynamicHelper::ConvertTypeRaw(this, type);
    // A delegate type skips ConvertBinding.
    if (converted.IsNull() && !type->IsDelegate())
        converted = ConvertBinding(type);
    return converted.IsNull() ? DynamicHelper::ConvertTypeRaw(Binding(), type) : converted;
}

Value BaseDynamic::ConvertBinding(const Type* type) {
    const Value bound = Binding();
    // The identity test must come first: ToBoolean on a self-binding would come back here through
    // Convert.
    if (type == TypeOf<bool>())
        return bound.AsObject() == this || DynamicHelper::ToBoolean(bound);
    return bound.IsInstanceOf(type) ? bound : Value();
}

bool BaseDynamic::Equals(const Value& other) const {
    const Value a = DynamicHelper::UnwrapDynamic(this);
    const Value b = DynamicHelper::UnwrapDynamic(other);
    // If either side is still dynamic after unwrapping, only identity counts.
    return Of(a) || Of(b) ? a.AsObject() == b.AsObject() : a == b;
}

int BaseDynamic::GetHashCode() const {
    const RecursionGuard guard;
    const Value bound = Binding();
    return bound.AsObject() == this ? Object::GetHashCode() : bound.GetHashCode();
}

std::string BaseDynamic::ToString() const {
    const RecursionGuard guard;
    const Value bound = Binding();
    if (bound.IsNull())
        return "null";
    return bound.AsObject() == this ? Object::ToString() : bound.ToString();
}

bool BaseDynamic::EitherEquals(const BaseDynamic* a, const BaseDynamic* b) {
    // Both directions are asked because overrides may disagree: ScriptDynamic accepts only another
    // ScriptDynamic.
    return (!a && !b) || (a && a->Equals(b)) || (b && b->Equals(a));
}

int ScriptDynamic::Refid() const {
    const Value bound = Binding();
    // Without an integer binding the reference reads as 0.
    return bound.Kind() == ValueKind::Int32 ? bound.As<int>() : 0;
}

void ScriptDynamic::Refid(int id) {
    Binding(id);
}

bool ScriptDynamic::Equals(const Value& other) const {
    const Ref<ScriptDynamic> script = TryCast<ScriptDynamic>(other);
    return script && script->Refid() == Refid();
}

std::string ScriptDynamic::ToString() const {
    return fmt::format("ScriptRef:{}", Refid());
}

}
