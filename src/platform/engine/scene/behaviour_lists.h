#pragma once

namespace qx::Engine {

class Behaviour;

/// The behaviours that are due for a start, an update or a late update.
class BehaviourLists {
public:
    enum Kind { Updates, LateUpdates };

    /// The behaviour has been enabled, or disabled.
    static void Add(Behaviour& behaviour);
    static void Remove(Behaviour& behaviour);
    static void RemoveFrom(Kind kind, Behaviour& behaviour);

    static void RunStarts();
    static void Run(Kind kind);

private:
    static void AddToUpdates(Behaviour& behaviour);
};

/// The calls that Behaviour::Invoke has put off.
class DelayedCalls {
public:
    static void RunDue();
};

}
