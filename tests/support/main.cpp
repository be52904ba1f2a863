/*
 * Runs every registered GoogleTest test while one ProcessSetup stays alive.
 */
#include "support/process_setup.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const qx::Testing::ProcessSetup setup;
    return RUN_ALL_TESTS();
}
