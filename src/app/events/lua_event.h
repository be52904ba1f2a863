#pragma once

#include "script/dynamic/events/event_bus.h"

namespace qx::VesperExt {

/// The named events of the menus (`luaevt`), which host code and the event plug-in take part in. Raises do nothing
/// until the menus' environment exists; on another thread they have no answer, and wait for `luaevt.delayed()`.
class REFLECT LuaEvent {
public:
    HIDDEN static EventBus& Bus();
    /// A new environment calls it.
    HIDDEN static void Init(lua_State* L);

    /// The results of the event's last handler.
    static Array<Value> TrigClrEvent(std::string_view cate, VARIADIC const Array<Value>& args = {});
    /// The first of them, or T's default.
    template <class T>
    static T TrigClrEvent(std::string_view cate, const Array<Value>& args = {}) {
        const Array<Value> answer = TrigClrEvent(cate, args);
        return DynamicHelper::ConvertType<T>(answer.IsEmpty() ? Value() : answer[0]);
    }
};

}
