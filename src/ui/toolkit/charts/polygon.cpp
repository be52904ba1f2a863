#include "ui/toolkit/charts/polygon.h"

#include "ui/toolkit/charts/radar_fan.h"

namespace qx {

using namespace Engine;

Array<Vector3> Polygon::GetVerticies() const {
    const Array<Vector3> corners(abilityValues ? abilityValues.Length() : 0);
    const float unit = maxValue == 0 ? 0 : radius / maxValue;
    for (int axis = 0; axis < corners.Length(); ++axis) {
        const float angle = 2 * Mathf::PI * static_cast<float>(axis) / static_cast<float>(corners.Length());
        corners[axis] = Vector3(Mathf::Cos(angle), Mathf::Sin(angle)) * (unit * abilityValues[axis]);
    }
    return corners;
}

void Polygon::ApplyPolygon(const List<UIVertex>& verts) const {
    if (!abilityValues || abilityValues.Length() < 2 || maxValue == 0)
        return;
    std::vector<UIVertex> corners;
    for (const Vector3 point : GetVerticies()) {
        UIVertex& corner = corners.emplace_back(point, color());
        if (texture)
            corner.uv0 = {point.x / texture->width() + 0.5f, point.y / texture->height() + 0.5f};
    }
    AddRadarFan(verts, corners, color());
}

void Polygon::OnPopulateMesh(const Ref<UI::VertexHelper>& mesh) {
    const List<UIVertex> verts;
    ApplyPolygon(verts);
    mesh->AddUIVertexTriangleStream(verts);
}

}
