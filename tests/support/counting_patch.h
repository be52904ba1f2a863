#pragma once

#include "platform/runtime/reflection/members.h"
#include "platform/runtime/reflection/type.h"

#include <span>

namespace qx::Testing {

/// A patch that counts the calls that reach it and answers each with its method's default result.
struct CountingPatch final : Object, IPatch {
    Value RunPatch(const Method& method, std::span<Value>) override {
        ++calls;
        return method.ReturnType() ? method.ReturnType()->DefaultValue() : Value();
    }

    int calls = 0;
};

}
