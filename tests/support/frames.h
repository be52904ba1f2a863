#pragma once

#include "support/testing.h"

#include <chrono>

// A sanitizer's build plays frames several times slower.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QX_SLOW_FRAMES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QX_SLOW_FRAMES 1
#endif

namespace qx::Testing {

#ifdef QX_SLOW_FRAMES
inline constexpr bool slowFrames = true;
#else
inline constexpr bool slowFrames = false;
#endif

/// How long a whole match may take to reach a moment near its end: a sanitizer's build plays it several times slower,
/// and more so on a machine that runs other tests beside it.
inline constexpr std::chrono::minutes wholeMatchLimit{slowFrames ? 12 : 4};

/// Each frame moves the clock on by 1/30 s.
void RunFrames(int count = 1);
void RunSeconds(double seconds);
/// Runs frames, each after a pause while another thread is behind them, until the condition holds; false after a
/// minute, or four in a sanitizer's build, where the sample's match takes that long to reach its moments.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition);
/// The same, false after `limit`: for a whole match, which a sanitizer's build plays slowly.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit);
/// Before each frame, RunUntil gives other threads up to a millisecond while this holds: a layer whose work runs
/// beside the frames (the match's simulation) says when that work lags behind what the frames need.
void PauseFramesWhile(std::function<bool()> behind);

}
