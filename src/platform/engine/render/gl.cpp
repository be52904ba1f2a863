/*
 * Keeps one flag for the whole process, false until first set.
 */
#include "platform/engine/render/gl.h"

namespace qx::Engine {

namespace {

bool isCullingInverted = false;

}

bool GL::invertCulling() {
    return isCullingInverted;
}

void GL::invertCulling(bool value) {
    isCullingInverted = value;
}

}
