#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Shows splashes one after another, from its start on.
class REFLECT SplashManager final : public Engine::Behaviour {
public:
    class REFLECT SERIALIZED Splash final : public Object {
    public:
        Ref<Engine::SceneObject> splash;
        /// In seconds; a splash without any is not shown.
        float showTime = 0;
    };

    Array<Ref<Splash>> splashList;
    /// The sum of the times, known once the component has woken.
    float countShowTime = 0;

    /// Shows the next splash.
    void ShowSplash();
    /// Hides the current one, and goes on.
    void FastSetActiveFalse();

private:
    void Awake() override;
    void Start() override { ShowSplash(); }

    std::deque<Ref<Splash>> _currList;
    Ref<Splash> _currSplash;
};

}
