/*
 * Times 22 animators that play a two-layer controller against a hand-written loop that samples the
 * same curves and writes the same bones. Team builds the clips, one controller and the bone
 * chains, and offers a frame of either kind. The two kinds share the bones but count their frames
 * separately, so they can run in turns. After the timing, the allocations of ten ordinary frames
 * are counted, following ten frames of warming up.
 */
#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "support/allocations.h"
#include "support/timing.h"

#include <fmt/format.h>

namespace qx::Engine {
namespace {

constexpr int Athletes = 22;
constexpr int Bones = 20;
// Equals the spacing of the keys that Swing makes.
constexpr float Step = 1.0f / 30;

/// A clip that swings every bone of the chain about x, keyed at 30 frames a second.
Ref<AnimationClip> Swing(const std::string& name, const std::vector<std::string>& paths, float length, float degrees) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->name(name);
    clip->length = length;
    clip->isLooping = true;
    std::vector<TransformCurve> curves;
    for (size_t bone = 0; bone < paths.size(); ++bone) {
        std::vector<float> times, values;
        // Both ends get a key: a clip of 0.8 seconds has frames 0 to 24, which makes 25 keys.
        for (int frame = 0; frame <= static_cast<int>(length * 30); ++frame) {
            times.push_back(frame / 30.0f);
            // Adding the bone's index to the phase sets neighbouring bones one radian apart, so
            // the curves differ from bone to bone.
            const Quaternion q = Quaternion::Euler(degrees * std::sin(frame * 0.2f + bone), 0, 0);
            // Four numbers for each time, so `values` is four times as long as `times`.
            values.insert(values.end(), {q.x, q.y, q.z, q.w});
        }
        curves.push_back({paths[bone], AnimatedProperty::localRotation, Array<float>(times), Array<float>(values)});
    }
    clip->curves(Array<TransformCurve>(curves));
    return clip;
}

struct Team {
    Team() {
        std::vector<std::string> paths;
        paths.reserve(Bones);
        std::string path;
        // The path grows by one name a turn: "b0", "b0/b1", "b0/b1/b2". The names have to match
        // those of the objects in the chain below, or the curves would find no bone.
        for (int bone = 0; bone < Bones; ++bone)
            paths.push_back(path += (bone ? "/b" : "b") + std::to_string(bone));
        // The lower end of the chain, bones 10 to 19, still with their full paths from the
        // athlete's root.
        const std::vector<std::string> upperPaths(paths.begin() + Bones / 2, paths.end());
        AnimatorControllerLayer base{.name = "Base Layer"};
        base.states = List<AnimatorState>{{.name = "Run", .motion = Swing("Run", paths, 0.8f, 30)},
                                          {.name = "Jog", .motion = Swing("Jog", paths, 1.2f, 20)}};
        AnimatorControllerLayer upper{.name = "UpperBody Layer"};
        // Names just bone 10, under which the other nine bones of the Wave clip hang.
        upper.avatarMask = List<std::string>{upperPaths.front()};
        upper.states = List<AnimatorState>{{.name = "Wave", .motion = Swing("Wave", upperPaths, 1, 45)}};
        controller->layers(Array<AnimatorControllerLayer>{base, upper});
        for (int athlete = 0; athlete < Athletes; ++athlete) {
            const Ref<SceneObject> root = New<SceneObject>(fmt::format("Athlete{}", athlete));
            // Each bone becomes the child of the one before, so an athlete is a single chain 20
            // deep. PlainFrame relies on this when it follows first children.
            Ref<Transform> parent = root->transform();
            for (int bone = 0; bone < Bones; ++bone) {
                const Ref<SceneObject> child = New<SceneObject>("b" + std::to_string(bone));
                child->transform()->SetParent(parent, false);
                parent = child->transform();
            }
            const Ref<Animator> animator = root->AddComponent<Animator>();
            animator->runtimeAnimatorController(controller);
            animators.push_back(animator);
            roots.push_back(root);
        }
    }
    /// Left alive, the athletes would animate in the frames of the benchmarks after this one.
    ~Team() {
        for (const Ref<SceneObject>& root : roots)
            EngineObject::DestroyImmediate(root);
    }
    Team(const Team&) = delete;
    Team& operator=(const Team&) = delete;

    /// The work of a frame: every athlete cross-fades to the other base state every 15 frames.
    void AnimatorFrame() {
        // The test sees the counter before the increment and the line below sees it after. At
        // frame 0 the state is 1 / 15 % 2 = 0, "Run"; at frame 15 it is 16 / 15 % 2 = 1, "Jog".
        if (frame++ % 15 == 0)
            for (const Ref<Animator>& animator : animators)
                animator->CrossFadeInFixedTime(frame / 15 % 2 ? "Jog" : "Run", 0.2f, 0);
        for (const Ref<Animator>& animator : animators)
            animator->Update(Step);
    }

    /// The same curves sampled and put on the same bones by hand, with the fading clip as well for 6 of 15 frames.
    void PlainFrame() {
        const auto clips = controller->animationClips();
        const float time = static_cast<float>(plainFrame++ % 30) * Step;
        // A fade of 0.2 seconds lasts six steps of 1/30. The counter has already moved on, so the
        // fading calls of each 15 are those that leave it at 1 to 5 or 15.
        const bool fading = plainFrame % 15 < 6;
        for (const Ref<SceneObject>& root : roots) {
            Transform* bones[Bones];
            Transform* at = root->transform().Get();
            for (int bone = 0; bone < Bones; ++bone)
                bones[bone] = at = at->Children().front().Get();
            // Counts on the clips coming in the order of the layers: Run at 0, Jog at 1, Wave at
            // 2. Run and Wave are sampled in each frame, Jog just while fading.
            for (int clip = 0; clip < clips.Count(); ++clip) {
                if (clip == 1 && !fading)
                    continue;
                const auto& curves = clips[clip]->TransformKeys();
                // Wave has curves for the upper half alone, so its curve 0 belongs to bone 10.
                // Another order of clips or split of the chain has to be followed here.
                const int first = clip == 2 ? Bones / 2 : 0;
                for (size_t curve = 0; curve < curves.size(); ++curve) {
                    float q[4];
                    curves[curve].keys.Sample(time, q);
                    bones[first + curve]->localRotation(ToRotation(q));
                }
            }
        }
    }

    Ref<AnimatorController> controller = New<AnimatorController>();
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<SceneObject>> roots;
    int frame = 0;
    int plainFrame = 0;
};

void AnimatedAthletes(benchmark::State& state) {
    Team team;
    Bench::ReportRatio(
        state, {"22 animated athletes, two layers and cross-fades", "sampling the same curves by hand", 1.5}, 30,
        [&] {
            // Thirty frames hold one fade to each state, so the rounds carry equal work.
            for (int frame = 0; frame < 30; ++frame)
                team.AnimatorFrame();
        },
        [&] {
            for (int frame = 0; frame < 30; ++frame)
                team.PlainFrame();
        });
    // Frames that only play the states on: neither the frame's pass over the animators nor their poses allocate.
    const auto frames = [] {
        for (int frame = 0; frame < 10; ++frame) {
            FrameLoop::Step();
            Drawing::DrawFrame();
        }
    };
    // Buffers that grow on first use do so here and stay out of the count.
    frames();
    const size_t before = Bench::AllocationCount();
    frames();
    // Taken before ReportCount is called, whose own strings would otherwise be counted.
    const size_t allocations = Bench::AllocationCount() - before;
    Bench::ReportCount(state, "allocations in ten frames of 22 playing athletes", static_cast<double>(allocations), 0);
}
QX_BENCHMARK(AnimatedAthletes);

}
}
