/*
 * Converts values between types for script arguments and results, and measures types so that
 * parameter lists can be ordered. ConvertType strips expandos and hands a dynamic core to
 * BaseDynamic::Convert, which comes back to ConvertTypeRaw for the object and then for its
 * binding. ConvertTypeEx is the outermost form: it adds conversion operators and turns exceptions
 * into null. ToBoolean starts from ConvertType and falls back to whether the value stands for
 * something.
 */
#include "platform/runtime/convert.h"
#include "script/binding/delegate_generator.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/model/expando.h"

namespace qx::DynamicHelper {

namespace {

struct Measures {
    TypeCode code;
    int size;
    int weight;
};

// Weights rank types rather than count bytes: Single is 4 bytes but weighs 5, after Int32 at 4 and
// before Int64 at 8.
constexpr Measures primitiveMeasures[] = {
    {TypeCode::Boolean, 1, 0},   {TypeCode::Char, 2, 1},     {TypeCode::SByte, 1, 1},  {TypeCode::Byte, 1, 1},
    {TypeCode::Int16, 2, 2},     {TypeCode::UInt16, 2, 2},   {TypeCode::Int32, 4, 4},  {TypeCode::UInt32, 4, 4},
    {TypeCode::Int64, 8, 8},     {TypeCode::UInt64, 8, 8},   {TypeCode::Single, 4, 5}, {TypeCode::Double, 8, 10},
    {TypeCode::Decimal, 16, 16}, {TypeCode::DateTime, 0, 9},
};
constexpr Measures otherMeasures{TypeCode::Object, 0, 17};
// Places enumerations after Double at 10 and before Decimal at 16.
constexpr int enumWeight = 11;

const Measures& MeasuresOf(const Type& type) {
    const auto* found = std::ranges::find(primitiveMeasures, type.Code(), &Measures::code);
    return found == std::end(primitiveMeasures) ? otherMeasures : *found;
}

const Type* WithoutNullable(const Type* type) {
    return type->Kind() == TypeKind::Nullable ? type->GetElementType() : type;
}

const IExpando* AsExpando(const Value& value) {
    const BaseDynamic* dynamic = BaseDynamic::Of(value);
    return dynamic ? dynamic->AsExpando() : nullptr;
}

Value InnermostCore(Value value) {
    // Core() gives its own reference before the assignment drops the expando it came from. A null
    // core ends the loop as well.
    while (const IExpando* expando = AsExpando(value))
        value = expando->Core();
    return value;
}

/// Enumerations go through an unsigned 64-bit number, so a negative one raises.
Value ConvertWithEnum(const Value& value, const Type* type) {
    if (value.IsString() || type == TypeOf<std::string>())
        return Convert::ChangeType(value, type);
    // The number is the common step in both directions: an enumeration value of 3 becomes 3 as
    // uint64_t, then 3.0 for a double. Text is handled above, without this step.
    const Value number = Convert::ChangeType(value, TypeOf<uint64_t>());
    return type->IsEnum() ? Value::FromInteger(type, number.AsInteger()) : Convert::ChangeType(number, type);
}

Value ConvertGeneral(const Value& value, const Type* type) {
    try {
        return Convert::ChangeType(value, type);
    } catch (const Exception&) {
        return nullptr;
    }
}

const Method* FindConversionOperator(const Type& searched, const Type* from, const Type* to) {
    const std::vector<const Method*> methods = searched.AllMethods();
    // Names form the outer loop, so an implicit operator wins over an explicit one wherever they
    // stand in the method list. Parameter and return types must match exactly; base types are not
    // considered.
    for (const std::string_view name : {"op_Implicit", "op_Explicit"})
        for (const Method* method : methods)
            if (method->Name() == name && method->IsStatic() && method->ReturnType() == to &&
                method->Parameters().size() == 1 && method->Parameters()[0].type == from)
                return method;
    return nullptr;
}

/// The value, each core inside it, and what the innermost one is bound to.
std::vector<Value> LayersOf(const Value& value) {
    // An expando around a core bound to 5 gives three layers: the expando, the core and 5.
    std::vector<Value> layers{value};
    while (const IExpando* expando = AsExpando(layers.back()))
        layers.emplace_back(expando->Core());
    if (const BaseDynamic* dynamic = BaseDynamic::Of(layers.back()))
        layers.push_back(dynamic->Binding());
    // ConvertByOperator dereferences the type of each layer, so nulls must go. The first layer
    // stays, because ConvertTypeEx has already returned for a null value.
    std::erase_if(layers, [](const Value& layer) { return layer.IsNull(); });
    return layers;
}

Value ConvertByOperator(const Value& value, const Type* type) {
    std::vector<Value> layers = LayersOf(value);
    for (Value& layer : layers) {
        const Method* conversion =
            &layer == &layers.front() ? FindConversionOperator(*type, layer.GetType(), type) : nullptr;
        if (!conversion)
            conversion = FindConversionOperator(*layer.GetType(), layer.GetType(), type);
        if (conversion)
            return conversion->InvokeStatic(std::span(&layer, 1));
    }
    return nullptr;
}

}

bool ToBoolean(const Value& value) {
    if (const Value converted = ConvertType(value, TypeOf<bool>()); !converted.IsNull())
        return converted.As<bool>();
    const Value core = InnermostCore(value);
    const BaseDynamic* dynamic = BaseDynamic::Of(core);
    if (!dynamic)
        return !core.IsNull();
    // Reached when a dynamic core gives no boolean. It is then true if something is stored in it,
    // but inside an expando the core must also not equal null.
    return dynamic->HasStoredBinding() && !(AsExpando(value) && BaseDynamic::EitherEquals(dynamic, nullptr));
}

Value ConvertTypeRaw(const Value& value, const Type* type) {
    if (value.IsNull() || !type)
        return nullptr;
    // Nearly every argument of a script is a number on its way to one of these.
    if (value.Kind() == ValueKind::Double && type->IsPrimitive()) {
        if (type->PrimitiveKind() == ValueKind::Double)
            return value;
        const double number = value.AsNumber();
        if (type->PrimitiveKind() == ValueKind::Single)
            return static_cast<float>(number);
        // 7.0 passes and gives 7. A fraction such as 2.5 differs from its truncation, and NaN
        // equals nothing, so both go on to the general conversion.
        if (type->PrimitiveKind() == ValueKind::Int32 && Truncate(number) == number)
            return Truncate(number);
    }
    // Comes before the assignability test, so that a dynamic object becomes a delegate that calls
    // it. A plain delegate goes on to that test.
    if (type->IsDelegate())
        if (BaseDynamic* dynamic = BaseDynamic::Of(value))
            return QrvLuaDelegateGenerator::CreateDelegate(type, dynamic);
    const Type* from = value.GetType();
    if (type->IsAssignableFrom(from))
        return value;
    // Stripped only after the assignability test, which has to see the nullable type itself. From
    // here on the target is the element type.
    type = WithoutNullable(type);
    if (!Convert::IsConvertible(from) || !Convert::IsConvertible(type))
        return nullptr;
    return from->IsEnum() || type->IsEnum() ? ConvertWithEnum(value, type) : ConvertGeneral(value, type);
}

Value ConvertType(const Value& value, const Type* type) {
    const Value core = InnermostCore(value);
    if (BaseDynamic* dynamic = BaseDynamic::Of(core))
        return dynamic->Convert(type);
    return type == TypeOf<BaseDynamic>() ? core : ConvertTypeRaw(core, type);
}

Value ConvertTypeEx(const Value& value, const Type* type) {
    if (value.IsNull() || !type)
        return nullptr;
    try {
        const Value converted = ConvertType(value, type);
        // Operators are tried only after a null result. If ConvertType raises, as it can for
        // enumerations, the result is null without trying them.
        return converted.IsNull() ? ConvertByOperator(value, type) : converted;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Judges by types alone, so true does not promise that ConvertTypeRaw will give a value for a
// particular input.
bool CanConvertRaw(const Type* from, const Type* to) {
    if (!to)
        return !from;
    if (!from)
        return !to->IsValueType() || to->Kind() == TypeKind::Nullable;
    return to->IsAssignableFrom(from) || (Convert::IsConvertible(from) && Convert::IsConvertible(WithoutNullable(to)));
}

int GetPrimitiveTypeSize(const Type* type) {
    return type ? MeasuresOf(*type).size : 0;
}

int GetPrimitiveTypeWeight(const Type* type) {
    if (!type)
        return 0;
    return type->IsEnum() ? enumWeight : MeasuresOf(*type).weight;
}

}
