/*
 * Holds the state of a blend-tree parameter and writes its value to two animator floats, the named
 * one and its duplicate. Activate names the pair, Deactivate sets the target to 0 and marks it as
 * stopping, and Stop zeroes both floats and returns to idle.
 */
#include "match/animation/players/base_layer_blend_tree.h"
#include "match/models/constants/constants.h"
#include "platform/engine/animator/animator.h"

namespace qx {

void RuntimeBlendTreeState::SetParamValue(float value) {
    // Without a name, as after Reset, nothing is written.
    if (!paramName || !anim)
        return;
    anim->SetFloat(*paramName, value);
    anim->SetFloat(duplicateParamName, value);
}

void RuntimeBlendTreeState::Activate(const std::string& name) {
    paramName = name;
    duplicateParamName = name + std::string(Constants::DuplicateStateSuffix);
    status = Status::OnGoing;
}

void RuntimeBlendTreeState::Deactivate() {
    status = Status::OnStopping;
    targetParamValue = 0;
}

void RuntimeBlendTreeState::Reset() {
    paramName.reset();
    duplicateParamName.clear();
    status = Status::Idle;
    targetParamValue = 0;
}

void RuntimeBlendTreeState::Stop() {
    // Must precede Reset, which forgets the name that the write needs.
    SetParamValue(0);
    Reset();
}

void RuntimeBlendTreeState::CopyState(const Ref<RuntimeBlendTreeState>& other) {
    paramName = other->paramName;
    duplicateParamName = other->duplicateParamName;
    status = other->status;
    targetParamValue = other->targetParamValue;
}

void RuntimeBlendTreeState::ReplaceWith(const Ref<RuntimeBlendTreeState>& other) {
    // Zeroes the old pair while its name is still known; after the copy it would keep its last
    // value in the animator.
    SetParamValue(0);
    CopyState(other);
}

}
