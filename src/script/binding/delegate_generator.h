#pragma once

#include "script/dynamic/model/base_dynamic.h"

namespace qx {

class QrvLuaDelegateGenerator {
public:
    /// A delegate of that type that calls the dynamic value, and converts its first result. Empty without a value, for
    /// a type that is no delegate type, and for more than nine parameters.
    static Ref<DelegateObject> CreateDelegate(const Type* delegateType, const Ref<BaseDynamic>& dyn);
};

}
