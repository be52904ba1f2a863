/*
 * Answers shot, rival and vector queries with fixed values; the only input that matters is the
 * shot's end position, which comes back unchanged.
 */
#include "match/animation/layer/action_layer_utils.h"

namespace qx {

using namespace Engine;

bool ActionLayerUtils::IsShootHigh(float) {
    return false;
}

bool ActionLayerUtils::IsInGoalAlter(Vector3, Vector3, Vector3, Vector3) {
    return false;
}

Vector3 ActionLayerUtils::AdjustGoalEndPosition(Vector3, Vector3, Vector3, Vector3 endPosition, bool) {
    return endPosition;
}

// The id is -1 here, which is no slot, so check the result before indexing with it.
bool ActionLayerUtils::IsAroundRivals(int, float, int& targetId) {
    targetId = -1;
    return false;
}

Vector2 ActionLayerExtension::ToVector2(Vector3) {
    return {};
}

Vector3 ActionLayerExtension::GetProjectOnGround(Vector3) {
    return {};
}

Vector3 ActionLayerExtension::RotateByZ(Vector3, Vector3) {
    return {};
}

}
