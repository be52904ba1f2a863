#pragma once

#include "script/dynamic/model/base_dynamic.h"

namespace qx {

/// Makes delegates that call dynamic values. The first result, converted, is the delegate's; without one that is the
/// result type's default.
class QrvLuaDelegateGenerator {
public:
    /// Empty unless there is a value, and the type is a delegate type of at most nine parameters. The delegates made
    /// from one script function for one type are equal while any of them lives, so a handler can be removed again.
    static Ref<DelegateObject> CreateDelegate(const Type* delegateType, const Ref<BaseDynamic>& dyn);
    template <class T>
    static T CreateDelegate(const Ref<BaseDynamic>& dyn) {
        return Value(CreateDelegate(TypeOf<T>(), dyn)).As<T>();
    }
};

}
