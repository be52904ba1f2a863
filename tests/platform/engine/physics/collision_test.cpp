/*
 * Checks that a collision reaches the second handler of an object although the first one throws,
 * and that an inactive object is told nothing.
 */
#include "platform/engine/physics/collision.h"
#include "support/testing.h"

namespace qx::Engine {
namespace {

class FailingHandler final : public Behaviour, public ICollisionEnterHandler {
    void OnCollisionEnter() override { throw Exception("hit"); }
};

TEST(Collisions, ReachEveryHandlerOfAnActiveObject) {
    const auto object = New<SceneObject>("Ball");
    object->AddComponent<FailingHandler>();
    object->AddComponent<FailingHandler>();
    const Testing::ConsoleCapture console;
    NotifyCollisionEnter(object);
    object->SetActive(false);
    // Were the inactive object's two handlers called as well, the count of repeats below would be
    // 3, not 1.
    NotifyCollisionEnter(object);
    // Both handlers fail alike: the second is counted as a repeat of the first.
    Console::ReportRepeats();
    EXPECT_THAT(console.Errors(), testing::ElementsAre("System.Exception: hit (in a collision)",
                                                       "1 more times: System.Exception: hit (in a collision)"));
}

}
}
