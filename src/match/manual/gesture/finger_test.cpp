#include "match/manual/gesture/finger_test.h"

#include "match/manual/gesture/path_renderer.h"

namespace qx {

using namespace Engine;

void FingerTest::Init() {}

void FingerTest::RemovePath() {}

void FingerTest::OnTouchShootActivated(Entity::Action, DeactivatedCallback) {}

void FingerTest::OnSaveOperationActivated(Entity::Action, DeactivatedCallback) {}

void FingerTest::AddBallEffect(Ref<SceneObject>, Ref<SceneObject>, Ref<SceneObject>) {}

void FingerTest::InitBallEffect() {}

void FingerTest::PlayShootBallEffect() {}

}
