/*
 * A small counter whose property and methods do so little that the benchmarks mostly time the
 * calls that reach them.
 */
#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

namespace qx::Bench {

class REFLECT WRAPPED Counter final : public Object {
public:
    PROPERTY int Total() const { return total; }
    void Total(int value) { total = value; }
    int Add(int amount) { return total += amount; }
    Engine::Vector3 Push(Engine::Vector3 step, float scale) const { return step * scale; }

private:
    int total = 0;
};

}
