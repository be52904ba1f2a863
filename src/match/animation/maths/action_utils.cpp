/*
 * Small float helpers whose sign test comes from GeometryUtil, so its EPS decides what counts as
 * zero.
 */
#include "match/animation/maths/action_utils.h"

#include "match/animation/maths/geometry_util.h"

namespace qx {

using Engine::Vector3;

int ActionUtils::Sign(float f) {
    return GeometryUtil::Sign(f);
}

float ActionUtils::RoundWithMinStep(float number, float precision) {
    // In steps of 0.5, 0.1 rounds to 0 and is raised to 0.5.
    return std::max(Engine::Mathf::Round(number / precision) * precision, precision);
}

float ActionUtils::CalculateRotationAngle(Vector3 from, Vector3 to) {
    const float angle = Vector3::Angle(from, to);
    return Vector3::Cross(from, to).y < 0 ? -angle : angle;
}

}
