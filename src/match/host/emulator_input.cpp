/*
 * Creates the one shared mailbox on the first call, even when threads race.
 */
#include "match/host/emulator_input.h"

namespace qx {

Ref<EmulatorInput> EmulatorInput::GetInstance() {
    static const Ref<EmulatorInput> instance = New<EmulatorInput>();
    return instance;
}

}
