/*
 * Moves between host values and their dynamic wrappers. Unwrapping follows expando cores down to
 * the innermost object and takes its Unwrapped() value. Wrapping walks a linked list of entries
 * and uses the first that accepts the value; the list starts as types, delegates, then all other
 * objects, and new entries go in front.
 */
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/model/expando.h"
#include "script/dynamic/types/wrappers.h"

namespace qx::DynamicHelper {

namespace {

/// Entries are only ever put in front and never freed, so readers need no lock.
struct WrapperNode {
    WrapperFunc entry;
    const WrapperNode* next;
};

// Accepts everything and so must stay last: WrapDynamic walks the list without testing for its
// end.
constexpr WrapperNode forObjects{{[](const Value&) { return true; },
                                  [](const Value& value) -> Ref<BaseDynamic> { return New<ClrObjectWrapper>(value); }},
                                 nullptr};

constexpr WrapperNode forDelegates{
    {[](const Value& value) { return value.AsObject() && value.GetType()->IsDelegate(); },
     [](const Value& value) -> Ref<BaseDynamic> {
         return CallableHelper::WrapDelegate(TryCast<DelegateObject>(value));
     }},
    &forObjects};

constexpr WrapperNode forTypes{
    {[](const Value& value) { return AsType(value) != nullptr; },
     [](const Value& value) -> Ref<BaseDynamic> { return New<ClrTypeWrapper>(AsType(value)); }},
    &forDelegates};

// Constant initialization makes the list usable from the constructors of other statics.
constinit std::atomic<const WrapperNode*> DynamicWrapperFuncs = &forTypes;

}

Value UnwrapDynamic(const Value& value) {
    const BaseDynamic* dynamic = BaseDynamic::Of(value);
    if (!dynamic)
        return value;
    Ref<BaseDynamic> core;
    while (dynamic && dynamic->AsExpando()) {
        // `core` keeps the current object alive while `dynamic` points to it.
        core = dynamic->AsExpando()->Core();
        dynamic = core.Get();
    }
    return dynamic ? dynamic->Unwrapped() : nullptr;
}

Ref<BaseDynamic> WrapDynamic(const Value& value) {
    if (value.IsNull())
        return nullptr;
    if (BaseDynamic* dynamic = BaseDynamic::Of(value))
        return dynamic;
    // Pairs with the exchange in InsertWrapperFunc, so a node's contents are visible once the node
    // is.
    const WrapperNode* node = DynamicWrapperFuncs.load(std::memory_order_acquire);
    while (!node->entry.accepts(value))
        node = node->next;
    return node->entry.wrap(value);
}

void InsertWrapperFunc(WrapperFunc entry) {
    auto* node = new WrapperNode{entry, DynamicWrapperFuncs.load()};
    // A failed exchange writes the current head into node->next, so the retry links to the newest
    // entry.
    while (!DynamicWrapperFuncs.compare_exchange_weak(node->next, node)) {
    }
}

}
