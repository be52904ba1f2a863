/*
 * Encloses what a camera sees in a box along the sun's rays, turns that box into shadow map
 * matrices, and gathers the light, fog and shadow values that lit shaders read. FitShadow trims
 * the box to the casters' shadows when their bounds are given. Its result, which may be empty,
 * goes on to LightingFor, which takes over the matrix and the reaches and needs the depth range to
 * scale the bias. Both read the global settings at the time of the call and keep no state.
 */
#include "platform/engine/render/scene_lighting.h"

#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/render_settings.h"

namespace qx::Engine {

namespace {

// Maps the box onto -1 to 1 along each axis. For x from 2 to 6 the scale is 2 / 4 = 0.5 and the
// offset -8 / 4 = -2, so 2 goes to -1 and 6 to 1. The box needs a size above zero on every axis,
// as each is divided by.
Matrix4x4 Orthographic(Vector3 least, Vector3 greatest) {
    // The light's space looks along +z, so depth grows with z.
    Matrix4x4 projection;
    const auto at = [&](int row, int column) -> float& { return projection.elements[column * 4 + row]; };
    const Vector3 size = greatest - least;
    at(0, 0) = 2 / size.x;
    at(1, 1) = 2 / size.y;
    at(2, 2) = 2 / size.z;
    at(0, 3) = -(greatest.x + least.x) / size.x;
    at(1, 3) = -(greatest.y + least.y) / size.y;
    at(2, 3) = -(greatest.z + least.z) / size.z;
    at(3, 3) = 1;
    return projection;
}

bool DrawsShadows(const Light& sun) {
    return QualitySettings::shadows != ShadowQuality::Disable && sun.shadows != LightShadows::None &&
           sun.shadowStrength > 0 && QualitySettings::shadowDistance > 0;
}

}

std::optional<ShadowFit> FitShadow(const Camera& viewer, const Light& sun, int resolution,
                                   const std::optional<Bounds>& casters, std::span<const CasterBoxes> each) {
    if (!DrawsShadows(sun))
        return std::nullopt;
    const float nearest = viewer.nearClipPlane;
    // The added 0.01 keeps some depth in the view when the shadow distance ends before the near
    // plane: with 0.3 and 0.1, the far side is at 0.31.
    const float farthest = std::max(std::min(viewer.farClipPlane, QualitySettings::shadowDistance), nearest + 0.01f);
    // Rotation alone, without the sun's position: distances stay in world units, and where the sun
    // stands has no effect on the map.
    const Matrix4x4 toLight = Matrix4x4::TRS({}, sun.transform()->rotation(), Vector3::one()).inverse();
    Vector3 least(INFINITY, INFINITY, INFINITY);
    Vector3 greatest(-INFINITY, -INFINITY, -INFINITY);
    for (const float distance : {nearest, farthest})
        for (const float x : {0.0f, 1.0f})
            for (const float y : {0.0f, 1.0f}) {
                const Vector3 corner = toLight.MultiplyPoint3x4(viewer.ViewportToWorldPoint({x, y, distance}));
                least = {std::min(least.x, corner.x), std::min(least.y, corner.y), std::min(least.z, corner.z)};
                greatest = {std::max(greatest.x, corner.x), std::max(greatest.y, corner.y),
                            std::max(greatest.z, corner.z)};
            }
    // One infinite bound makes the sum infinite or NaN, so a single test covers all six.
    if (!std::isfinite(least.x + least.y + least.z + greatest.x + greatest.y + greatest.z))
        return std::nullopt;
    // Casters between the sun and the view throw their shadows into it.
    least.z -= std::max(greatest.z - least.z, farthest);
    // A square map wastes nothing on either side.
    const float side = std::max({greatest.x - least.x, greatest.y - least.y, 0.01f});
    const Vector2 middle((least.x + greatest.x) / 2, (least.y + greatest.y) / 2);
    least = {middle.x - side / 2, middle.y - side / 2, least.z};
    greatest = {middle.x + side / 2, middle.y + side / 2, greatest.z};

    ShadowFit fit;
    fit.texels = std::clamp(resolution, 1, 1 << 14);
    if (casters) {
        // The casters' shadows lie where they stand across the sun's rays; they are cut to the view, on the grid of
        // the whole view's texels.
        const Bounds across = TransformedBounds(*casters, toLight);
        const float texel = side / static_cast<float>(fit.texels);
        // Rounding down here and up in `last` keeps texels that are partly covered. With texels of
        // 0.1, casters from 2.34 to 5.61 beyond the view's edge take texels 23 to 57, which is 34
        // of them.
        const auto first = [&](float at, float from) {
            return std::clamp(static_cast<int>(std::floor((at - from) / texel)), 0, fit.texels);
        };
        const auto last = [&](float at, float from) {
            return std::clamp(static_cast<int>(std::ceil((at - from) / texel)), 0, fit.texels);
        };
        const int x0 = first(across.min().x, least.x);
        const int x1 = last(across.max().x, least.x);
        const int y0 = first(across.min().y, least.y);
        const int y1 = last(across.max().y, least.y);
        if (!std::isfinite(across.min().x + across.max().x + across.min().y + across.max().y))
            return FitShadow(viewer, sun, resolution);
        // Casters wholly to one side of the view have both ends clamped to the same edge, which
        // leaves no texels between them.
        if (x1 <= x0 || y1 <= y0)
            return std::nullopt;
        // The longer side serves for both, so the part in use stays square. It is never more than
        // the whole map, since both spans lie within it.
        const int used = std::max(x1 - x0, y1 - y0);
        // A caster darkens whole texels, and the shadow's lookup blends the texels around a place, so the shadows reach
        // two texels beyond the casters' own. A caster drawn with fewer triangles strays by up to a texel more from a
        // box of a part of its own; its points are its own, inside the box around all of it.
        const auto padded = [&](const Bounds& box, float texels) {
            // The size grows by twice the margin because the box widens on both sides: 2 texels of
            // 0.1 add 0.4 in all, 0.2 to a side.
            return Bounds(box.center, box.size() + Vector3::one() * (2 * texels * texel));
        };
        fit.reach = ShadowVolume(padded(*casters, 2), sun.transform()->forward());
        const Vector3 along = sun.transform()->forward();
        // A single caster without parts would only repeat `fit.reach`.
        if (each.size() > 1 || (each.size() == 1 && !each[0].parts.empty())) {
            std::vector<CasterReach> reaches;
            reaches.reserve(each.size());
            for (const CasterBoxes& caster : each) {
                CasterReach& reach = reaches.emplace_back(ShadowVolume(padded(caster.whole, 2), along));
                reach.caster = caster.caster;
                for (const Bounds& part : caster.parts)
                    reach.parts.push_back(ShadowVolume(padded(part, 3), along));
            }
            fit.casterReaches = std::make_shared<const std::vector<CasterReach>>(std::move(reaches));
        }
        // The near corner moves first, because the far one is measured from it. The depth stays
        // that of the whole view.
        least = {least.x + x0 * texel, least.y + y0 * texel, least.z};
        greatest = {least.x + used * texel, least.y + used * texel, greatest.z};
        // This share needs the full texel count, so it is taken before the next line overwrites
        // it: 34 of 1000 gives 0.034.
        fit.extent = static_cast<float>(used) / static_cast<float>(fit.texels);
        fit.texels = used;
    }
    fit.texelSize = (greatest.x - least.x) / static_cast<float>(fit.texels);
    fit.viewProjection = Orthographic(least, greatest) * toLight;
    // Texture coordinates from 0 to the share of the map in use.
    fit.worldToShadow = Matrix4x4::TRS({fit.extent / 2, fit.extent / 2, 0.5f}, Quaternion::identity(),
                                       {fit.extent / 2, fit.extent / 2, 0.5f}) *
                        fit.viewProjection;
    fit.depthRange = greatest.z - least.z;
    return fit;
}

SceneLighting LightingFor(const Camera* camera, const Light* sun, const std::optional<ShadowFit>& shadow) {
    SceneLighting lighting;
    const Color ambient = RenderSettings::ambientLight * RenderSettings::ambientIntensity;
    lighting.ambient = {ambient.r, ambient.g, ambient.b, 1};
    if (sun) {
        lighting.toLight = -sun->transform()->forward();
        lighting.toLight.Normalize();
        lighting.lightColor = sun->color * sun->intensity;
    }
    // Without a camera, the ambient light and the sun are filled in, while fog and shadow keep
    // their defaults.
    if (!camera)
        return lighting;
    lighting.cameraPosition = camera->transform()->position();
    if (RenderSettings::fog) {
        lighting.fogMode = RenderSettings::fogMode;
        lighting.fogColor = RenderSettings::fogColor;
        lighting.fogDensity = RenderSettings::fogDensity;
        lighting.fogStart = RenderSettings::fogStartDistance;
        lighting.fogEnd = RenderSettings::fogEndDistance;
    }
    if (sun && shadow) {
        lighting.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
        lighting.worldToShadow = shadow->worldToShadow;
        lighting.shadowExtent = shadow->extent;
        // Dividing by the depth range turns a bias in world units into the map's depth of 0 to 1:
        // 0.05 over a range of 200 becomes 0.00025. A negative bias counts as 0.
        lighting.shadowBias = std::max(sun->shadowBias, 0.0f) / shadow->depthRange;
        lighting.shadowReach = shadow->reach;
        lighting.casterReaches = shadow->casterReaches;
    }
    return lighting;
}

}
