/*
 * Converts a clip's frame counts into fractions of its length, the unit an animator's normalized
 * time uses. A zero frame total is answered before each division.
 */
#include "match/animation/animator/animation_clip_list_holder.h"

#include <fmt/format.h>

namespace qx {

float AnimationClipAttribute::firstTouchBallNormalizedTime() const {
    if (firstTouchBallFrame < 1 || totalFrame == 0)
        return 0;
    return static_cast<float>(firstTouchBallFrame) / static_cast<float>(totalFrame);
}

// With a last touch at 24, 6 transition frames and 30 in total, 24 + 6 == 30 moves the touch to
// 23, so the result is 23/30 and falls before the blend-out.
float AnimationClipAttribute::lastTouchBallNormalizedTime() const {
    if (lastTouchBallFrame < 1 || totalFrame == 0)
        return 0;
    const int frame =
        lastTouchBallFrame + transitionFrameCount == totalFrame ? lastTouchBallFrame - 1 : lastTouchBallFrame;
    return static_cast<float>(frame) / static_cast<float>(totalFrame);
}

// The share of the clip before its blend-out: 6 transition frames of 30 give 0.8. An empty clip
// gives 1.
float AnimationClipAttribute::transitionPercent() const {
    return totalFrame == 0 ? 1 : 1 - static_cast<float>(transitionFrameCount) / static_cast<float>(totalFrame);
}

// Six frames as a share of the clip: 0.2 for 30 frames.
float AnimationClipAttribute::transitionDuration() const {
    return totalFrame == 0 ? 0 : 6 / static_cast<float>(totalFrame);
}

std::string AnimationClipAttribute::ToString() const {
    return fmt::format("Name: {0},\t first touch ball frame: {1},\t last touch ball frame: {2},\t total frame: {3},\t "
                       "transition frame: {4}",
                       name, firstTouchBallFrame, lastTouchBallFrame, totalFrame, transitionFrameCount);
}

}
