/*
 * Keeps the ordered list of callees behind a delegate, and joins, cuts, calls and compares such
 * lists. A list does not change once it is built: Combine and Remove put their result in a new
 * object, so a call in progress goes on over the list it began with. A null reference stands for
 * the empty delegate, which is why Call can take the last callee without a check.
 */
#include "platform/runtime/delegate.h"

#include "platform/runtime/reflection/registry.h"

#include <algorithm>

namespace qx {

namespace {

// Adding a delegate to itself doubles it, so a short script could otherwise exhaust memory.
constexpr size_t maxCallees = 1 << 20;

bool AreSame(const Ref<Callee>& a, const Ref<Callee>& b) {
    return a->IsSameAs(*b);
}

void RequireSameType(const DelegateObject& a, const DelegateObject& b) {
    if (a.GetType() != b.GetType())
        throw ArgumentException("The delegates are of different types.");
}

}

DelegateObject::DelegateObject(const Type* type, Ref<Callee> callee) : madeType(type), callees{std::move(callee)} {}

DelegateObject::DelegateObject(TypeGetter describe, Ref<Callee> callee)
    : describe(describe), callees{std::move(callee)} {}

DelegateObject::DelegateObject(const DelegateObject& model, std::vector<Ref<Callee>> callees)
    : describe(model.describe), madeType(model.madeType), callees(std::move(callees)) {}

Ref<DelegateObject> DelegateObject::Combine(const Ref<DelegateObject>& first, const Ref<DelegateObject>& second) {
    if (!first || !second)
        return first ? first : second;
    RequireSameType(*first, *second);
    if (first->callees.size() + second->callees.size() > maxCallees)
        throw OutOfMemoryException();
    std::vector<Ref<Callee>> all = first->callees;
    all.insert(all.end(), second->callees.begin(), second->callees.end());
    return New<DelegateObject>(*first, std::move(all));
}

Ref<DelegateObject> DelegateObject::Remove(const Ref<DelegateObject>& source, const Ref<DelegateObject>& removed) {
    if (!source || !removed)
        return source;
    RequireSameType(*source, *removed);
    std::vector<Ref<Callee>> rest = source->callees;
    // Order and adjacency count: taking [A, B] from [A, B, A, B] leaves the first pair, while
    // taking [A, C] from [A, B, C] finds no run and gives the source itself back.
    const auto run = std::find_end(rest.begin(), rest.end(), removed->callees.begin(), removed->callees.end(), AreSame);
    if (run == rest.end())
        return source;
    rest.erase(run, run + std::ssize(removed->callees));
    return rest.empty() ? nullptr : New<DelegateObject>(*source, std::move(rest));
}

// All callees share `args`, so what one writes back to a by-reference parameter is what the next
// one receives. The guard turns a delegate that keeps calling itself into an error before the
// stack runs out.
Value DelegateObject::Call(std::span<Value> args) const {
    const RecursionGuard guard;
    const Type* type = GetType();
    for (size_t i = 0; i + 1 < callees.size(); ++i)
        callees[i]->Call(type, args);
    return callees.back()->Call(type, args);
}

Ref<Method> DelegateObject::Method() const {
    return GetType()->GetMethod("Invoke");
}

bool DelegateObject::Equals(const Value& other) const {
    const Ref<DelegateObject> delegate = TryCast<DelegateObject>(other);
    return delegate && delegate->GetType() == GetType() && std::ranges::equal(callees, delegate->callees, AreSame);
}

int DelegateObject::GetHashCode() const {
    // Callees have no hash that agrees with IsSameAs, so only the type and the count go in. Equal
    // delegates hash alike, and so do different ones of the same type and length.
    return GetType()->GetHashCode() * 31 + static_cast<int>(callees.size());
}

const Type* DelegateObject::FindOwnType() const {
    // A delegate made by the Delegate template carries `describe` instead of a type, so its type
    // is looked up only when asked for.
    const Type* type = madeType ? madeType : describe();
    return type ? type : Object::FindOwnType();
}

const Type* DelegateTypeOf(const Type* returnType, std::span<const Parameter> parameters) {
    return Registry::DelegateType(returnType, parameters);
}

}
