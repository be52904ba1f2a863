/*
 * Plays a queue of splashes as a chain of timed calls. Awake fills the queue, ShowSplash takes the
 * front entry and schedules its hiding, and the hiding calls ShowSplash again until the queue is
 * empty.
 */
#include "app/startup/splash_manager.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/logging/log.h"

namespace qx {

void SplashManager::Awake() {
    countShowTime = 0;
    for (const Ref<Splash>& entry : splashList) {
        if (entry && entry->splash) {
            countShowTime += entry->showTime;
            _currList.push_back(entry);
        }
    }
    Log::Info("SplashManager countShowTime: {}", countShowTime);
}

void SplashManager::ShowSplash() {
    while (!_currList.empty()) {
        const Ref<Splash> next = _currSplash = _currList.front();
        _currList.pop_front();
        if (next->splash && next->showTime > 0) {
            VantelGameObjectExtension::FastSetActive(next->splash, true);
            // The method is called by its name as text, so renaming FastSetActiveFalse without
            // this string would break the chain.
            Invoke("FastSetActiveFalse", next->showTime);
            return;
        }
    }
}

void SplashManager::FastSetActiveFalse() {
    if (!_currSplash || !_currSplash->splash)
        return;
    VantelGameObjectExtension::FastSetActive(_currSplash->splash, false);
    ShowSplash();
}

}
