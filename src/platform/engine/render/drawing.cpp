#include "platform/engine/render/drawing.h"

#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

#include <list>

namespace qx::Engine {

namespace {

/// A camera rendered while renderers are told about another one can be told about its own renderers, and so on.
constexpr int MaxNesting = 8;

struct QueuedSource {
    std::tuple<bool, int, int, float, size_t> key;
    Ref<DrawSource> source;
};

struct Stage {
    /// In the order in which they were added.
    std::list<Weak<DrawSource>> sources;
    std::unordered_map<const Object*, std::list<Weak<DrawSource>>::iterator> places;
    // Filled while drawing, and kept for their memory: one queue for each picture drawn inside another.
    std::array<std::vector<QueuedSource>, MaxNesting + 1> queues;
    std::vector<Ref<Camera>> cameras;
    Ref<RenderTexture> screen;
    Ref<Camera> current;
    /// How many cameras' pictures are being drawn, one inside another.
    int nesting = 0;
    bool isStale = true;
    bool isDrawing = false;
    /// A camera may be rendered from inside these calls, though a picture is being drawn.
    bool isTellingRenderers = false;
    int drawCallCount = 0;
};

Stage& TheStage() {
    Stage& stage = Kept<Stage>();
    [[maybe_unused]] static const bool isInLoop =
        (FrameLoop::Add(FrameLoop::Phase::Drawing, "drawing", [] { Kept<Stage>().isStale = true; }), true);
    return stage;
}

class DrawingScope {
public:
    DrawingScope() {
        if (stage.isDrawing && !stage.isTellingRenderers)
            throw InvalidOperationException("Nothing can be rendered from inside the drawing of a frame.");
        stage.isDrawing = true;
        stage.isTellingRenderers = false;
    }
    ~DrawingScope() {
        stage.isDrawing = wasDrawing;
        stage.isTellingRenderers = wasTelling;
    }

private:
    Stage& stage = TheStage();
    bool wasDrawing = stage.isDrawing;
    bool wasTelling = stage.isTellingRenderers;
};

/// The camera whose picture is being drawn, and where its sources are queued.
class PictureScope {
public:
    explicit PictureScope(Camera& camera) {
        if (stage.nesting == MaxNesting)
            throw InvalidOperationException("Cameras are rendered inside one another too deeply.");
        ++stage.nesting;
        stage.current = &camera;
    }
    ~PictureScope() {
        --stage.nesting;
        stage.current = std::move(previous);
    }
    std::vector<QueuedSource>& Queue() const { return stage.queues[stage.nesting]; }

private:
    Stage& stage = TheStage();
    Ref<Camera> previous = stage.current;
};

void QueueSources(const Camera* camera, std::vector<QueuedSource>& queue) {
    const Matrix4x4 view = camera ? camera->worldToCameraMatrix() : Matrix4x4();
    queue.clear();
    for (const Weak<DrawSource>& weak : TheStage().sources) {
        const Ref<DrawSource> source = weak.Lock();
        if (const std::optional<DrawOrder> order = source ? source->OrderIn(camera) : std::nullopt) {
            const float nearness = view.MultiplyPoint3x4(order->position).z;
            queue.push_back({{!order->isOpaque, order->sortingLayer, order->sortingOrder,
                              std::isnan(nearness) ? 0 : nearness, queue.size()},
                             source});
        }
    }
    std::ranges::sort(queue, {}, &QueuedSource::key);
}

void DrawQueued(const DrawPass& pass, std::vector<QueuedSource>& queue) {
    for (const QueuedSource& queued : queue)
        Guarded("drawing", [&] { queued.source->Draw(pass); });
    queue.clear();
}

/// Before the camera draws them, so that they may render other cameras first.
void TellRenderers(const std::vector<QueuedSource>& queue) {
    Stage& stage = TheStage();
    for (const QueuedSource& queued : queue) {
        const Ref<Renderer> renderer = TryCast<Renderer>(queued.source);
        if (!renderer || !renderer->sceneObject())
            continue;
        for (const Ref<IWillRenderObject>& listener : renderer->GetComponents<IWillRenderObject>()) {
            const Ref<Behaviour> behaviour = TryCast<Behaviour>(listener);
            if (behaviour && !behaviour->isActiveAndEnabled())
                continue;
            const bool wasTelling = std::exchange(stage.isTellingRenderers, true);
            Guarded("OnWillRenderObject", [&] { listener->OnWillRenderObject(); });
            stage.isTellingRenderers = wasTelling;
        }
    }
}

void ApplyImageEffect(IImageEffect& effect, RenderTexture& target, PixelArea area) {
    Device& device = Device::Get();
    const Ref<RenderTexture> source = RenderTexture::GetTemporary(area.width, area.height);
    const Ref<RenderTexture> result = RenderTexture::GetTemporary(area.width, area.height);
    device.Copy(target, area, *source, PixelArea::Of(*source));
    device.Copy(target, area, *result, PixelArea::Of(*result));
    effect.OnRenderImage(source, result);
    device.Copy(*result, PixelArea::Of(*result), target, area);
    RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(result);
}

void DrawPictureOf(Camera& camera) {
    const Ref<RenderTexture> target = camera.targetTexture ? camera.targetTexture : Drawing::ScreenTexture();
    const PixelArea area = PixelArea::Of(camera.pixelRect());
    if (area.width == 0 || area.height == 0)
        return;
    const PictureScope picture(camera);
    std::vector<QueuedSource>& queue = picture.Queue();
    QueueSources(&camera, queue);
    for (const QueuedSource& queued : queue)
        Guarded("preparing to draw", [&] { queued.source->PrepareFor(camera); });
    TellRenderers(queue);
    Device& device = Device::Get();
    device.SetTarget(*target, area);
    if (camera.clearFlags != CameraClearFlags::Nothing)
        device.Clear(camera.clearFlags == CameraClearFlags::Depth ? std::nullopt
                                                                  : std::optional(camera.backgroundColor));
    DrawQueued({&camera, camera.projectionMatrix() * camera.worldToCameraMatrix()}, queue);

    for (const Ref<IImageEffect>& effect : camera.GetComponents<IImageEffect>())
        if (const Ref<Behaviour> behaviour = TryCast<Behaviour>(effect); behaviour && behaviour->isActiveAndEnabled())
            Guarded("an image effect", [&] { ApplyImageEffect(*effect, *target, area); });
}

RenderTexture& TargetScreen() {
    RenderTexture& screen = *Drawing::ScreenTexture();
    Device::Get().SetTarget(screen, PixelArea::Of(screen));
    return screen;
}

void DrawOverlay() {
    const RenderTexture& screen = TargetScreen();
    const Vector3 pixelSize(2.0f / screen.width(), 2.0f / screen.height(), 0);
    std::vector<QueuedSource>& queue = TheStage().queues[0];
    QueueSources(nullptr, queue);
    DrawQueued({nullptr, Matrix4x4::TRS({-1, -1}, Quaternion::identity(), pixelSize)}, queue);
}

}

void DrawPass::Draw(const DrawCall& call) const {
    Device::Get().Draw(call, viewProjection, camera ? Device::DepthUse::AsShaderSays : Device::DepthUse::Ignore);
    TheStage().drawCallCount += !call.indices.empty();
}

void Drawing::Add(const Ref<DrawSource>& source) {
    Remove(source);
    Stage& stage = TheStage();
    stage.places[source.AsObject()] = stage.sources.emplace(stage.sources.end(), source);
}

void Drawing::Remove(const Ref<DrawSource>& source) {
    Stage& stage = TheStage();
    if (const auto place = stage.places.extract(source.AsObject()))
        stage.sources.erase(place.mapped());
}

void Drawing::DrawFrame() {
    // Not even while renderers are told about a camera: the list of cameras is being gone through.
    if (TheStage().isDrawing)
        throw InvalidOperationException("A frame cannot be drawn from inside the drawing of a frame.");
    const DrawingScope scope;
    Animator::PoseBeforeDrawing();
    TargetScreen();
    Device::Get().Clear(Color::black());
    TheStage().isStale = false;
    TheStage().drawCallCount = 0;
    Camera::ListInOrder(TheStage().cameras);
    for (const Ref<Camera>& camera : TheStage().cameras)
        if (camera->isActiveAndEnabled())
            Guarded("a camera", [&] { DrawPictureOf(*camera); });
    TheStage().cameras.clear();
    DrawOverlay();
}

void Drawing::DrawCamera(Camera& camera) {
    CatchUp();
    const DrawingScope scope;
    Animator::PoseBeforeDrawing();
    DrawPictureOf(camera);
}

void Drawing::CatchUp() {
    ScreenTexture();
    if (TheStage().isStale && !TheStage().isDrawing)
        DrawFrame();
}

Ref<RenderTexture> Drawing::ScreenTexture() {
    Stage& stage = TheStage();
    if (!stage.screen || stage.screen->width() != Screen::width() || stage.screen->height() != Screen::height()) {
        stage.screen = New<RenderTexture>(Screen::width(), Screen::height(), 24);
        stage.screen->name("Screen");
        stage.isStale = true;
    }
    return stage.screen;
}

Camera* Drawing::CurrentCamera() {
    return TheStage().current.Get();
}

int Drawing::DrawCallCount() {
    return TheStage().drawCallCount;
}

}
