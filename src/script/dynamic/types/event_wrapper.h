#pragma once

#include "script/dynamic/model/base_dynamic.h"

namespace qx {

/// An event of an object, or a static one. Scripts subscribe with "+" or `add`, and leave with "-" or `remove`.
class ClrEventWrapper final : public NoBindingDynamic {
public:
    ClrEventWrapper(const EventInfo& event, Value target) : event(event), target(std::move(target)) {}

    /// A handler is a delegate of the event's type, or a dynamic value to call. Anything else is ignored.
    void AddHandler(const Value& handler) { Apply(event.add, handler); }
    void RemoveHandler(const Value& handler) { Apply(event.remove, handler); }

    Value GetFieldImp(const Value& key) override;
    Value BinaryOp(std::string_view op, const Value& other) override;
    std::string ToString() const override { return event.name; }

private:
    void Apply(const Method* accessor, const Value& handler);

    const EventInfo& event;
    Value target;
};

}
