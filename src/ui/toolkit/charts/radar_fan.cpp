#include "ui/toolkit/charts/radar_fan.h"

namespace qx {

using namespace Engine;

void AddRadarFan(const List<UIVertex>& stream, std::span<const UIVertex> corners, Color32 color) {
    const UIVertex center{Vector3::zero(), color, {0.5f, 0.5f}};
    for (size_t wedge = 0; wedge < corners.size(); ++wedge) {
        const UIVertex& from = corners[wedge];
        const UIVertex& to = corners[(wedge + 1) % corners.size()];
        // Two wedges in a row read like the two halves of a quad, which is what mesh effects expect.
        for (const UIVertex& vertex : wedge % 2 == 0 ? std::array{center, from, to} : std::array{from, to, center})
            stream.Add(vertex);
    }
}

}
