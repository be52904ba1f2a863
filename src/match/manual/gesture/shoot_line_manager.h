#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class LineRenderer;
class Material;
}

/// The guide line on the pitch: a straight line or a quadratic Bezier curve of 101 points, of which any leading part
/// can be shown. Main thread only.
class REFLECT ShootLineManager final : public Engine::Behaviour {
public:
    static constexpr int CurvePoints = 101;

    Ref<Engine::LineRenderer> shootLineRenderer;
    /// The renderer's own material, taken when the component wakes.
    Ref<Engine::Material> shootMaterial;
    /// The stored curve.
    List<Engine::Vector3> positions = nullptr;

    /// Each builds, stores and returns the curve, with the texture stretched over the start-to-end distance.
    Array<Engine::Vector3> SetShootLine(Engine::Vector3 startPoint, Engine::Vector3 endPoint, float lineWidth);
    /// Bent to one side by a tenth of the ground distance.
    Array<Engine::Vector3> SetShootLine(Engine::Vector3 startPoint, Engine::Vector3 endPoint, float lineWidth,
                                        bool isLeftCurve);
    /// Through a point 0.3 of the ground segment beyond one of its ends, reached where the segment's middle lies
    /// between start and end along z. Start and end must differ in z.
    Array<Engine::Vector3> SetShootLine(Engine::Vector3 startPoint, Engine::Vector3 endPoint,
                                        Engine::Vector2 intersectLineStartPoint, Engine::Vector2 intersectLineEndPoint,
                                        float lineWidth, bool isLeftCurve);
    void SetShootLineData(const Array<Engine::Vector3>& points, float width, float uScale);
    /// Shows the first floor(N * proportion - 5) points, clamped to 0..N.
    void SetShootLineDataByProportion(float proportion);
    void ShowShootLine();
    void HideShootLine();

    /// The curves themselves.
    HIDDEN static std::vector<Engine::Vector3> StraightCurve(Engine::Vector3 startPoint, Engine::Vector3 endPoint);
    HIDDEN static std::vector<Engine::Vector3> BezierCurve(Engine::Vector3 startPoint, Engine::Vector3 endPoint,
                                                           Engine::Vector2 control);
    HIDDEN static Engine::Vector2 SideBentControl(Engine::Vector3 startPoint, Engine::Vector3 endPoint,
                                                  bool isLeftCurve);
    HIDDEN static Engine::Vector2 ThroughSegmentControl(Engine::Vector3 startPoint, Engine::Vector3 endPoint,
                                                        Engine::Vector2 a, Engine::Vector2 z, bool isLeftCurve);
    /// How many of `count` points a proportion shows.
    HIDDEN static int ShownPoints(int count, float proportion);

private:
    void Awake() override;
    Array<Engine::Vector3> Store(const std::vector<Engine::Vector3>& points, Engine::Vector3 startPoint,
                                 Engine::Vector3 endPoint, float lineWidth);
    bool HasRenderer() const;
};

}
