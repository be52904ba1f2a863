/*
 * Works out which share of the parent is free of the notch, once for all instances, and sets each
 * rectangle's anchors to it.
 */
#include "ui/toolkit/screen/safe_area_rect.h"

#include "platform/engine/render/screen.h"
#include "ui/toolkit/screen/safe_area_config.h"

namespace qx {

using namespace Engine;

namespace {

constexpr Rect wholeParent(0, 0, 1, 1);

bool IsPortrait() {
    const ScreenOrientation orientation = Screen::orientation();
    return orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
}

}

Rect SafeAreaRect::GetSafeArea() const {
    // A real configuration comes before the simulated one, which serves only devices without any.
    const bool hasNotch = SafeAreaConfig::HasConfig();
    if (!hasNotch && Simulate == SimulateOption::None)
        return wholeParent;
    const auto screen = hasNotch ? SafeAreaConfig::GetConfig() : SafeAreaConfig::GetSimulateConfig(Simulate);
    if (screen.ScreenWidth == 0)
        return wholeParent;
    // A long side of 2436 with a notch of 90 gives a strip of about 0.037 and a rest of about
    // 0.926; two strips and the rest make up 1.
    const float strip = screen.NotchSize / screen.ScreenWidth;
    const float rest = (screen.ScreenWidth - 2 * screen.NotchSize) / screen.ScreenWidth;
    return IsPortrait() && Simulate != SimulateOption::IphoneXLandscape ? Rect(0, strip, 1, rest)
                                                                        : Rect(strip, 0, rest, 1);
}

void SafeAreaRect::ApplySafeArea(Rect area) {
    const Ref<RectTransform> rect = GetComponent<RectTransform>();
    // Only the anchors change; the rectangle's offsets from them stay as they were.
    rect->anchorMin(area.min());
    rect->anchorMax(area.max());
}

void SafeAreaRect::Start() {
    // An empty rectangle means not worked out yet. The whole parent is (0, 0, 1, 1), so a result
    // without a notch is kept too.
    if (cacheSafeArea == Rect())
        cacheSafeArea = GetSafeArea();
    ApplySafeArea(cacheSafeArea);
}

}
