#pragma once

#include "platform/runtime/reflection/type.h"

/// The types that no header declares: System.Object, the primitives, texts, collections and delegates.
namespace qx::BuiltIn {

constexpr int maxTypeParameters = 10;

const Type* ValueTypeBase();
const Type* EnumBase();

/// Runs once the generated types are there, since the collections implement some of them.
void DefineGenericTypes();
void DefineCollectionTypes();
void DescribeArray(TypeDefinition& array);
void DescribeDelegate(TypeDefinition& delegate, const Type* returnType, std::vector<Parameter> parameters);

using Args = std::span<Value>;

template <class T>
Parameter Takes(const char* name, uint8_t flags = 0) {
    return {name, TypeOf<T>(), flags};
}

}
