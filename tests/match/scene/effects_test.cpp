/*
 * Checks scene components against the global time scale: a delay that counts scaled time, particle
 * drivers that go on at scale 0, and debug buttons that set the scale. A test builds its own
 * objects, lets simulated time pass and then reads their state. The scale is global, not part of
 * any object.
 */
#include "foundation/diagnostics/particle_system_simulate.h"
#include "match/scene/debug_tools.h"
#include "match/scene/effects/effect_timing.h"
#include "platform/engine/frame/time.h"
#include "support/frames.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

TEST(Effects, ADelayCountsScaledTimeAndStartsOverWhenDisabled) {
    const Ref<EffectDelay> delay = New<SceneObject>()->AddComponent<EffectDelay>();
    delay->delayChild = New<SceneObject>();
    RunSeconds(0.4);
    // The 0.4 s before Reset must not count: 0.4 + 0.4 would pass the delay that 0.4 + 0.2 passes
    // at the end.
    delay->Reset();
    delay->Play();
    RunSeconds(0.4);
    Time::timeScale(0);
    RunSeconds(1);
    EXPECT_FALSE(delay->delayChild->activeSelf());
    Time::timeScale(1);
    RunSeconds(0.2);
    EXPECT_TRUE(delay->delayChild->activeSelf());
}

TEST(Effects, RealTimeParticlesRunWhileTheGameStands) {
    Time::timeScale(0);
    std::vector<Ref<ParticleEmitter>> systems;
    for (const Type* driver :
         {TypeOf<UnscaledTimeParticle>(), TypeOf<UnscaledTimeParticleLegancy>(), TypeOf<ParticleSystemSimulate>()}) {
        systems.push_back(New<SceneObject>()->AddComponent<ParticleEmitter>());
        systems.back()->sceneObject()->AddComponent(driver);
    }
    RunSeconds(1);
    for (const auto& system : systems)
        EXPECT_NEAR(system->time(), 1, 0.04);
}

TEST(DebugButtons, PauseTheGameAndFindTheMatchInterface) {
    const Ref<SceneObject> interface = New<SceneObject>("FightMenu(Clone)");
    const Ref<DebugTools> tools = New<SceneObject>()->AddComponent<DebugTools>();
    tools->btnUI = New<SceneObject>()->AddComponent<UI::Button>();
    tools->btnPause = New<SceneObject>()->AddComponent<UI::Button>();
    Time::timeScale(3);
    RunFrames();
    for (const bool isOn : {false, true}) {
        // From scale 3 the first round gives 0 and the second gives 1, so the 3 does not come
        // back.
        tools->btnUI->onClick->Invoke();
        tools->btnPause->onClick->Invoke();
        EXPECT_EQ(interface->activeSelf(), isOn);
        EXPECT_EQ(Time::timeScale(), isOn ? 1 : 0);
    }
}

}
}
