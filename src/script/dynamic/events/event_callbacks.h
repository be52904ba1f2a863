/*
 * Adapts the methods of an event bus to the plain function pointers that the plug-in takes.
 * CallbacksOf builds their table, in which each entry is a Forward instance that finds its bus by
 * calling Bus, passes the arguments through Checked and runs the method inside Log::Failures.
 */
#pragma once

#include "foundation/logging/log.h"
#include "script/dynamic/events/event_bus.h"

namespace qx {

namespace EventCallbacks {

// A null text becomes an empty view, since making a view from a null pointer is undefined. Other
// argument types pass through the template below unchanged.
inline std::string_view Checked(const char* text) {
    return text ? text : "";
}
template <class T>
T Checked(T value) {
    return value;
}

/// No error may reach the plug-in.
template <EventBus& (*Bus)(), auto Operation, class Result, class... Args>
Result Forward(Args... args) {
    return Log::Failures([&]() -> Result { return (Bus().*Operation)(Checked(args)...); });
}

}

/// The plug-in's callbacks carry no context, so each bus needs functions of its own.
template <EventBus& (*Bus)()>
constexpr EventPlugin::Callbacks CallbacksOf() {
    using EventCallbacks::Forward;
    // Entries are matched by position, so their order must be that of the fields in Callbacks. A
    // field's type also fixes Result and Args of its Forward.
    return {
        Forward<Bus, &EventBus::RegHandler>,    Forward<Bus, &EventBus::RegJavaHandler>,
        Forward<Bus, &EventBus::UnregHandler>,  Forward<Bus, &EventBus::NewCallToken>,
        Forward<Bus, &EventBus::TrigEvent>,     Forward<Bus, &EventBus::GetValBool>,
        Forward<Bus, &EventBus::GetValNum>,     Forward<Bus, &EventBus::GetValPtr>,
        Forward<Bus, &EventBus::GetValStrTo>,   Forward<Bus, &EventBus::SetValBool>,
        Forward<Bus, &EventBus::SetValNum>,     Forward<Bus, &EventBus::SetValPtr>,
        Forward<Bus, &EventBus::SetValStr>,     Forward<Bus, &EventBus::UnsetVal>,
        Forward<Bus, &EventBus::GetParamCount>, Forward<Bus, &EventBus::SetParamCount>,
        Forward<Bus, &EventBus::GetParam>,      Forward<Bus, &EventBus::SetParam>,
        Forward<Bus, &EventBus::GetLuaState>,   Forward<Bus, &EventBus::GetGlobal>,
        Forward<Bus, &EventBus::SetGlobal>,
    };
}

}
