#include "support/uiworld_scripts.h"

namespace qx::Vesper {
namespace {

using Testing::RunUi;

TEST(UiPhysics, ScriptsCastRaysAndGetTheHitAfterTheResult) {
    RunUi(R"(
        local E = CS.Engine
        local ball = E.SceneObject("Ball")
        ball.transform.position = E.Vector3(0, 0, 5)
        ball:AddComponent(typeof(E.SphereCollider))
        local ray = E.Ray(E.Vector3.zero, E.Vector3.forward)
        local ok, hit = E.Physics.Raycast(ray)
        same(ok, true) same(hit.collider.name, "Ball") same(hit.transform.name, "Ball") same(hit.distance, 4.5)
        ok, hit = E.Physics.Raycast(ray, 4, E.Physics.DefaultRaycastLayers)
        same(ok, false)
        local hits = E.Physics.RaycastAll(ray, 100, E.LayerMask.GetMask("Default"))
        same(hits.Length, 1) same(hits[0].point.z, 4.5)
        E.EngineObject.DestroyImmediate(ball)
        same(E.Physics.Raycast(ray), false)
    )");
}

}
}
