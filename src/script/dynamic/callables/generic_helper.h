#pragma once

#include "script/dynamic/callables/callable_core.h"

/// What generic methods and generic types share: inference, order, and the two ways of calling them.
namespace qx::GenericHelper {

/// The type argument found so far for each type parameter.
using Determined = std::unordered_map<const Type*, const Type*>;

/// Learns the type parameters inside `declared` from the type in its place. False when the shapes differ, or when a
/// parameter meets two unrelated types; of two related ones it takes the more general.
bool DetermineGenericTypeArg(const Type* declared, const Type* actual, Determined& determined);

/// Negative when `a` comes first: closed before open types, specific before general, and wide before narrow.
/// Like Types::Compare, it is not a strict weak order.
int CompareGenericParamTypes(const Types& a, const Types& b);

/// Whether generic methods or a generic type are being closed, which decides what a script gets for the closed core.
struct Subject {
    Value (*present)(const Ref<ICallableCore>& closed, const Value& target);
    /// Logged when a call can neither bind nor infer.
    const char* undetermined;
    const char* withoutArguments;
};

/// Arguments that are all types select the closed form, which is then the result. Any others are those of a call,
/// from which the closed form is inferred.
CallResults CallOpen(const Subject& subject, IGenericCore& open, Value& target, Arguments args);

/// As CallOpen, but tries the plain core of the same name before it infers.
CallResults CallPlainOrOpen(const Subject& subject, ICallableCore& plain, IGenericCore& open, Value& target,
                            Arguments args);

/// A selector that binds the types it is called with. When they do not bind, it asks the selector of `plain`, if any.
Ref<BaseDynamic> CreateSelector(const Subject& subject, Ref<IGenericCore> open, const Value& target,
                                Ref<ICallableCore> plain = nullptr);

}
