#include "match/manual/gesture/finger_test.h"

#include "match/manual/gesture/path_renderer.h"

namespace qx {

using namespace Engine;

void FingerTest::Init() {}

void FingerTest::RemovePath() {}

void FingerTest::OnTouchShootActivated(const Entity::Action&, const DeactivatedCallback&) {}

void FingerTest::OnSaveOperationActivated(const Entity::Action&, const DeactivatedCallback&) {}

void FingerTest::AddBallEffect(const Ref<SceneObject>&, const Ref<SceneObject>&, const Ref<SceneObject>&) {}

void FingerTest::InitBallEffect() {}

void FingerTest::PlayShootBallEffect() {}

}
