#pragma once

#include <functional>

namespace qx::Engine {

/// One frame, in order: posted work and pending scene loads; Input; pending starts; updates; delayed calls and
/// routines; Tweens; Animators; late updates; Physics; Media; Canvas; Drawing; end-of-frame routines; Present; pending
/// destroys.
class FrameLoop {
public:
    enum class Phase { Input, Tweens, Animators, Physics, Media, Canvas, Drawing, Present };

    /// Has `work` run in that phase of every frame from now on, after what was added before. An error in it is
    /// reported under `name`. A system adds itself when it is first used.
    static void Add(Phase phase, const char* name, std::function<void()> work);

    /// Runs one frame. Raises when called from inside one.
    static void Step();
};

}
