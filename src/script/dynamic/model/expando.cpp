/*
 * Reads and writes the fields of an expando by trying its extra fields and its core in turn. Both
 * operations take a fresh view of the extra fields, which ExtraView disposes even when the core
 * raises.
 */
#include "script/dynamic/model/expando.h"

namespace qx::ExpandoHelper {

namespace {

/// Disposes the view on every way out.
struct ExtraView {
    ~ExtraView() {
        if (fields)
            fields->Dispose();
    }

    Ref<IFieldsProvider> fields;
};

Ref<BaseDynamic> PresentCore(const IExpando& expando) {
    const Ref<BaseDynamic> core = expando.Core();
    // A core that equals null, such as BaseDynamic::Empty(), counts as absent; asking it for a
    // field would raise.
    return BaseDynamic::EitherEquals(core.Get(), nullptr) ? nullptr : core;
}

}

Value GetField(IExpando* expando, const Value& key) {
    if (!expando || key.IsNull())
        return nullptr;
    const ExtraView extra{expando->Extra()};
    if (Value value; extra.fields && extra.fields->TryGetValue(key, value))
        return value;
    const Ref<BaseDynamic> core = PresentCore(*expando);
    return core ? core->GetFieldImp(key) : nullptr;
}

bool SetField(IExpando* expando, const Value& key, const Ref<BaseDynamic>& value) {
    if (!expando || key.IsNull())
        return false;
    const ExtraView extra{expando->Extra()};
    // A key already among the extra fields bypasses the core, so the write changes the field that
    // GetField reads.
    if (!extra.fields || !extra.fields->ContainsKey(key)) {
        if (const Ref<BaseDynamic> core = PresentCore(*expando); core && core->SetFieldImp(key, value))
            return true;
    }
    if (!extra.fields)
        return false;
    extra.fields->Set(key, value);
    return true;
}

}
