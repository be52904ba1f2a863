/*
 * Lets scripts attach and detach handlers of a host event, by operator or by fetched callable,
 * with both routes ending in Apply, which invokes the event's accessor on the stored target.
 */
#include "script/dynamic/types/event_wrapper.h"

#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

/// An event's `add` or `remove`. It returns itself, so that calls can be chained.
template <void (ClrEventWrapper::*Change)(const Value&)>
class HandlerCallable final : public NoBindingDynamic {
public:
    explicit HandlerCallable(Ref<ClrEventWrapper> event) : event(std::move(event)) {}

    CallResults Call(Arguments args) override {
        // No argument gives no result, whereas a handler that Apply ignores still gives the
        // callable back.
        if (args.empty())
            return std::nullopt;
        ((*event).*Change)(args[0]);
        return OneResult(this);
    }

private:
    Ref<ClrEventWrapper> event;
};

using AddHandlerCallable = HandlerCallable<&ClrEventWrapper::AddHandler>;
using RemoveHandlerCallable = HandlerCallable<&ClrEventWrapper::RemoveHandler>;

}

void ClrEventWrapper::Apply(const Method* accessor, const Value& handler) {
    // A handler that converts to null is dropped here, as is one for an event without that
    // accessor.
    Value delegate = DynamicHelper::ConvertTypeRaw(DynamicHelper::UnwrapDynamic(handler), event.handlerType);
    if (accessor && !delegate.IsNull())
        accessor->Invoke(target, std::span(&delegate, 1));
}

Value ClrEventWrapper::GetFieldImp(const Value& key) {
    if (key.IsNull())
        return nullptr;
    const Value name = DynamicHelper::UnwrapDynamic(key);
    if (name == "add")
        return New<AddHandlerCallable>(this);
    if (name == "remove")
        return New<RemoveHandlerCallable>(this);
    return BaseDynamic::GetFieldImp(key);
}

Value ClrEventWrapper::BinaryOp(std::string_view op, const Value& other) {
    if (op == "+")
        AddHandler(other);
    else if (op == "-")
        RemoveHandler(other);
    else
        return BaseDynamic::BinaryOp(op, other);
    // The wrapper as result lets a script write `x.E = x.E + h`: the assignment then reaches
    // ClrTypeCore::SetFieldFor, which accepts a write to an event and does nothing more.
    return this;
}

}
