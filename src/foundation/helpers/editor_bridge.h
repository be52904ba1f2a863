#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// The events of an editor. The client is none, so subscribing and raising change nothing.
class REFLECT EditorBridge {
public:
    static void add_OnPlayModeChanged(const Action<>&) {}
    static void remove_OnPlayModeChanged(const Action<>&) {}
    static void add_PrePlayModeChange(const Action<>&) {}
    static void remove_PrePlayModeChange(const Action<>&) {}
    static void add_AfterPlayModeChange(const Action<>&) {}
    static void remove_AfterPlayModeChange(const Action<>&) {}
    static void add_OnDelayedCallOnce(const Action<>&) {}
    static void remove_OnDelayedCallOnce(const Action<>&) {}
    static void DoPlayModeChanged() {}
    static void DoDelayedCallOnce() {}
};

}
