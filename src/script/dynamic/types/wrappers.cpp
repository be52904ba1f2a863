/*
 * Presents host objects and host types to scripts on top of the type cores. An object wrapper
 * passes its object as the target of each field access, while a type wrapper passes a null target
 * and so reaches static members. What the type wrapper does not find, it asks of a second wrapper
 * around the type object. Operators are static methods of the object's type, and a binary one may
 * be handed to the other operand.
 */
#include "script/dynamic/types/wrappers.h"

#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

struct Operator {
    char symbol;
    const char* method;
    // Whether the operands may be swapped when the left one gives no answer: a + b may become b +
    // a, but a - b must not become b - a.
    bool commutes;
};

constexpr Operator binaryOperators[] = {
    {'+', "op_Addition", true},
    {'-', "op_Subtraction", false},
    {'*', "op_Multiply", true},
    {'/', "op_Division", false},
};

const Operator* FindBinaryOperator(std::string_view op) {
    for (const Operator& candidate : binaryOperators)
        if (op.starts_with(candidate.symbol) && (op.size() == 1 || op.substr(1) == "1" || op.substr(1) == "2"))
            return &candidate;
    return nullptr;
}

bool HasResult(const CallResults& results) {
    // A missing list and an empty one both count as no answer, so the caller goes on to its next
    // attempt.
    return results && !results->empty();
}

}

ClrObjectWrapper::ClrObjectWrapper(const Value& object, const Type* type)
    : _BindingCore(ClrTypeCore::GetTypeCore(type ? type : object.GetType())),
      plainCore(dynamic_cast<ClrTypeCore*>(_BindingCore)) {
    // For an object of another type the binding stays null, so only the static members of the
    // given type answer.
    if (!type || type->IsInstanceOfType(object))
        StoredBinding() = object;
}

Value ClrObjectWrapper::GetFieldImp(const Value& key) {
    Value member = _BindingCore ? _BindingCore->GetFieldFor(StoredBinding(), key) : Value();
    // A structure is held by value, so its method must work on this wrapper's copy for changes to
    // show up here.
    if (StoredBinding().IsStruct() && member.AsObject())
        if (const Ref<ClrCallable> method = TryCast<ClrCallable>(member))
            method->ShareTargetWith(this);
    return member;
}

bool ClrObjectWrapper::SetFieldImp(const Value& key, const Value& value) {
    return _BindingCore && _BindingCore->SetFieldFor(StoredBinding(), key, value);
}

Ref<BaseDynamic> ClrObjectWrapper::FindOperator(const char* name) {
    // The null target selects the table of static members, where operator methods are found.
    Value noTarget;
    return _BindingCore ? DynamicHelper::WrapDynamic(_BindingCore->GetFieldFor(noTarget, name)) : nullptr;
}

Value ClrObjectWrapper::UnaryOp(std::string_view op) {
    if (const Ref<BaseDynamic> negation = op == "-" ? FindOperator("op_UnaryNegation") : nullptr)
        if (const CallResults results = negation->Call(std::array{Binding()}); HasResult(results))
            return FirstResult(results);
    return BaseDynamic::UnaryOp(op);
}

Value ClrObjectWrapper::BinaryOp(std::string_view op, const Value& other) {
    const Operator* known = FindBinaryOperator(op);
    if (!known)
        return BaseDynamic::BinaryOp(op, other);
    bool asksOther = op.ends_with('2');
    if (const Ref<BaseDynamic> method = asksOther ? nullptr : FindOperator(known->method)) {
        if (const CallResults results = method->Call(std::array{Binding(), other}); HasResult(results))
            return FirstResult(results);
        asksOther = op.size() == 1 && known->commutes;
    }
    // For a - b with only b wrapped, b gets "-2" and a, and asks a for "-1" with b, so the call is
    // op_Subtraction(a, b). The suffix "1" stops the other side from asking back, which would go
    // on forever.
    if (asksOther && !other.IsNull())
        return DynamicHelper::WrapDynamic(other)->BinaryOp(std::string{known->symbol, '1'}, Binding());
    return BaseDynamic::BinaryOp(op, other);
}

// BindingType() reads _BindingCore, so that member must stay declared before TypeObjectWrapper.
ClrTypeWrapper::ClrTypeWrapper(Ref<IClrTypeCore> typeCore)
    : _BindingCore(std::move(typeCore)), TypeObjectWrapper(New<ClrObjectWrapper>(BindingType())) {
    if (const Type* type = _BindingCore->BindingType())
        StoredBinding() = type;
    else
        BindItself();
}

Value ClrTypeWrapper::GetFieldImp(const Value& wrappedKey) {
    const Value key = DynamicHelper::UnwrapDynamic(wrappedKey);
    Value noTarget;
    // The two special names are tested before the members, so a member of the same name is not
    // reached by them.
    if (key.IsString() && key.AsString() == "___ol")
        return _BindingCore->CreateOverloadSelector(noTarget);
    if (key.IsString() && key.AsString() == "___ctor")
        return New<ClrCallable>(_BindingCore);
    const Value member = _BindingCore->GetFieldFor(noTarget, key);
    // A static member that holds null counts as not found, and the type object is asked too.
    return member.IsNull() ? TypeObjectWrapper->GetFieldImp(key) : member;
}

bool ClrTypeWrapper::SetFieldImp(const Value& key, const Value& value) {
    Value noTarget;
    return _BindingCore->SetFieldFor(noTarget, key, value) || TypeObjectWrapper->SetFieldImp(key, value);
}

CallResults ClrTypeWrapper::Call(Arguments args) {
    Value noTarget;
    return CallableHelper::CallUnwrapped(*_BindingCore, noTarget, args);
}

}
