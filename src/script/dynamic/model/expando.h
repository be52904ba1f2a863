#pragma once

#include "script/dynamic/model/fields_provider.h"

namespace qx {

/// A dynamic core, and the fields that scripts have added beside it. See BaseDynamic::AsExpando.
class IExpando {
public:
    virtual ~IExpando() = default;
    virtual Ref<BaseDynamic> Core() const = 0;
    /// A new view of the extra fields, which the caller disposes; may be empty.
    virtual Ref<IFieldsProvider> Extra() = 0;
};

/// Extra fields that exist come first, then the core's members, then new extra fields.
namespace ExpandoHelper {

Value GetField(IExpando* expando, const Value& key);
bool SetField(IExpando* expando, const Value& key, const Ref<BaseDynamic>& value);

}

}
