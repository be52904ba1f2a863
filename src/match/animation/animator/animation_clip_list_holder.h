#pragma once

#include "platform/engine/scene/engine_object.h"

namespace qx {

/// One base-layer clip of the athletes, with its ball touches, in frames at 30 per second.
struct REFLECT AnimationClipAttribute {
    /// The state hash of "Base Layer." and the name.
    int nameHash = 0;
    std::string name;
    /// Below 1: no touch.
    int firstTouchBallFrame = 0;
    int lastTouchBallFrame = 0;
    int totalFrame = 0;
    /// Frames at the end of the clip used for blending out.
    int transitionFrameCount = 0;

    float totalTime() const { return static_cast<float>(totalFrame) / 30; }
    float firstTouchBallNormalizedTime() const;
    /// A last touch on the frame where the blend-out starts counts one frame earlier.
    float lastTouchBallNormalizedTime() const;
    float transitionPercent() const;
    float transitionDuration() const;
    bool isWithBallClip() const { return firstTouchBallFrame >= 1 && lastTouchBallFrame >= 1 && totalFrame > 0; }
    std::string ToString() const;
};

/// The configuration asset that lists the base-layer clips and the upper-body state names.
class REFLECT AnimationClipListHolder final : public Engine::DataAsset {
public:
    List<AnimationClipAttribute> baseLayerClips;
    List<std::string> upperBodyLayerClips;
};

}
