#include "script/dynamic/types/event_wrapper.h"

#include "script/dynamic/model/dynamic_helper.h"

namespace qx {

namespace {

/// An event's `add` or `remove`. It returns itself, so that calls can be chained.
class HandlerCallable final : public NoBindingDynamic {
public:
    using Change = void (ClrEventWrapper::*)(const Value&);

    HandlerCallable(Ref<ClrEventWrapper> event, Change change) : event(std::move(event)), change(change) {}

    CallResults Call(Arguments args) override {
        if (args.empty())
            return std::nullopt;
        ((*event).*change)(args[0]);
        return OneResult(this);
    }

private:
    Ref<ClrEventWrapper> event;
    Change change;
};

}

void ClrEventWrapper::Apply(const Method* accessor, const Value& handler) {
    Value delegate = DynamicHelper::ConvertTypeRaw(DynamicHelper::UnwrapDynamic(handler), event.handlerType);
    if (accessor && !delegate.IsNull())
        accessor->Invoke(target, std::span(&delegate, 1));
}

Value ClrEventWrapper::GetFieldImp(const Value& key) {
    if (key.IsNull())
        return nullptr;
    const Value name = DynamicHelper::UnwrapDynamic(key);
    if (name == "add")
        return New<HandlerCallable>(this, &ClrEventWrapper::AddHandler);
    if (name == "remove")
        return New<HandlerCallable>(this, &ClrEventWrapper::RemoveHandler);
    return BaseDynamic::GetFieldImp(key);
}

Value ClrEventWrapper::BinaryOp(std::string_view op, const Value& other) {
    if (op == "+")
        AddHandler(other);
    else if (op == "-")
        RemoveHandler(other);
    else
        return BaseDynamic::BinaryOp(op, other);
    return this;
}

}
