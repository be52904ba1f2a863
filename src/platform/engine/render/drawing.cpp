#include "platform/engine/render/drawing.h"

#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/scene_lighting.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/skybox.h"
#include "platform/runtime/console.h"
#include "platform/runtime/threads/kept.h"

#include <algorithm>
#include <list>
#include <span>

namespace qx::Engine {

namespace {

/// A camera rendered while renderers are told about another one can be told about its own renderers, and so on.
constexpr int MaxNesting = 8;

struct QueuedSource {
    std::tuple<bool, int, int, float, size_t> key;
    Ref<DrawSource> source;
};

struct ListedSource {
    const Weak<DrawSource>* source = nullptr;
    /// None for a source that every picture asks.
    std::optional<int> layer;
};

struct Stage {
    /// In the order in which they were added.
    std::list<Weak<DrawSource>> sources;
    std::unordered_map<const Object*, std::list<Weak<DrawSource>>::iterator> places;
    // Filled while drawing, and kept for their memory: one queue for each picture drawn inside another.
    std::array<std::vector<QueuedSource>, MaxNesting + 1> queues;
    /// The sources of the camera that the frame draws next, queued while the rasterizer draws the picture before it,
    /// which that picture's image effects wait for; and the versions of the sources and of the hierarchy then, which
    /// an effect that adds, removes or switches something changes, so that they are queued again.
    std::vector<QueuedSource> queuedAhead;
    const Camera* queuedAheadFor = nullptr;
    std::pair<uint64_t, uint64_t> queuedAheadAt;
    /// Rises whenever a source is added or removed.
    uint64_t sourcesVersion = 0;
    /// The sources, in their order, each with the layer of its scene object where it is a renderer: a renderer takes
    /// part only in the pictures of cameras that see its layer, so that the others need not ask it. Made again when a
    /// source comes or goes or the hierarchy changes, as a layer's change does; while those versions stand, each
    /// points into `sources`, and the sources that were gone when it was made stay gone.
    std::vector<ListedSource> listed;
    std::optional<std::pair<uint64_t, uint64_t>> listedAt;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<DrawSource>> casters;
    /// Kept for their memory.
    std::vector<CasterBoxes> casterBoxes;
    Ref<RenderTexture> screen;
    Ref<Camera> current;
    /// How many cameras' pictures are being drawn, one inside another.
    int nesting = 0;
    /// Of the last frame; what Camera::Render draws with, too.
    std::optional<ShadowFit> shadow;
    bool isStale = true;
    bool isDrawing = false;
    /// A camera may be rendered from inside these calls, though a picture is being drawn.
    bool isTellingRenderers = false;
    int drawCallCount = 0;
    /// How many shadow maps were drawn.
    uint64_t shadowPasses = 0;
    /// How many cameras' pictures were drawn.
    uint64_t pictures = 0;
    /// The renderers below each animator that was asked about, as the hierarchy stood at that version, and the
    /// listeners beside each renderer. A component leaves the list of its scene object, which holds it, only by its
    /// teardown, which changes the version: while the version stands, each of these is alive. Held weakly, they would
    /// keep an object of their own each, past the frame.
    std::unordered_map<const Animator*, std::vector<Renderer*>> renderersBelow;
    std::unordered_map<const Renderer*, std::vector<IWillRenderObject*>> listenersBeside;
    std::optional<uint64_t> hierarchyVersion;
};

Stage& TheStage() {
    Stage& stage = Kept<Stage>();
    [[maybe_unused]] static const bool isInLoop =
        (FrameLoop::Add(FrameLoop::Phase::Drawing, "drawing", [] { Kept<Stage>().isStale = true; }), true);
    return stage;
}

/// Forgets what was found in the hierarchy once a component, an active state or a parent has changed anywhere.
Stage& StageOfThisHierarchy() {
    Stage& stage = TheStage();
    if (const uint64_t version = Transform::HierarchyVersion(); stage.hierarchyVersion != version) {
        stage.renderersBelow.clear();
        stage.listenersBeside.clear();
        stage.hierarchyVersion = version;
    }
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

/// Whether the camera sees nothing of what the source draws.
bool IsOutOfSight(const DrawSource& source, const Matrix4x4& viewProjection) {
    std::optional<Bounds> seen;
    Guarded("bounding a renderer", [&] { seen = source.SeenBounds(); });
    return seen && OutsideView(*seen, viewProjection);
}

/// The sources as they stand, each with the layer that a renderer among them is seen by.
const std::vector<ListedSource>& ListedSources() {
    Stage& stage = TheStage();
    const std::pair versions(stage.sourcesVersion, Transform::HierarchyVersion());
    if (stage.listedAt == versions)
        return stage.listed;
    stage.listed.clear();
    for (const Weak<DrawSource>& weak : stage.sources) {
        const Ref<DrawSource> source = weak.Lock();
        if (!source)
            continue;
        const Ref<Renderer> renderer = TryCast<Renderer>(source);
        const Ref<SceneObject> owner = renderer ? renderer->sceneObject() : nullptr;
        stage.listed.push_back({&weak, owner ? std::optional(owner->layer()) : std::nullopt});
    }
    stage.listedAt = versions;
    return stage.listed;
}

void QueueSources(const Camera* camera, std::vector<QueuedSource>& queue) {
    const Matrix4x4 view = camera ? camera->worldToCameraMatrix() : Matrix4x4();
    const Matrix4x4 viewProjection = camera ? camera->projectionMatrix() * view : Matrix4x4();
    queue.clear();
    for (const ListedSource& listed : ListedSources()) {
        // A renderer stays out of the overlay and of the pictures of cameras that do not see its layer.
        if (listed.layer && !(camera && camera->Sees(*listed.layer)))
            continue;
        const Ref<DrawSource> source = listed.source->Lock();
        const std::optional<DrawOrder> order = source ? source->OrderIn(camera) : std::nullopt;
        if (order && !(camera && IsOutOfSight(*source, viewProjection))) {
            // The camera looks down its negative z. What blends is drawn farthest first, over what lies behind it; what
            // is opaque nearest first, so that the rasterizer's depth test spares the pixels that it hides.
            const float depth = view.MultiplyPoint3x4(order->position).z;
            const float byDistance = std::isnan(depth) ? 0 : order->isOpaque ? -depth : depth;
            queue.push_back(
                {{!order->isOpaque, order->sortingLayer, order->sortingOrder, byDistance, queue.size()}, source});
        }
    }
    std::ranges::sort(queue, {}, &QueuedSource::key);
}

void DrawQueued(const DrawPass& pass, std::span<const QueuedSource> queue) {
    for (const QueuedSource& queued : queue)
        Guarded("drawing", [&] { queued.source->Draw(pass); });
}

/// What was found for the key while the hierarchy stands, found now when it was not: `find` gives its references.
template <class Key, class Item, class Find>
const std::vector<Item*>& KeptFor(std::unordered_map<const Key*, std::vector<Item*>>& kept, const Key& key,
                                  const Find& find) {
    const auto [entry, isNew] = kept.try_emplace(&key);
    if (isNew)
        for (const Ref<Item>& each : find())
            entry->second.push_back(each.Get());
    return entry->second;
}

/// The components beside the renderer that want to hear of a camera about to draw it; most renderers have none.
const std::vector<IWillRenderObject*>& ListenersBeside(const Renderer& renderer) {
    return KeptFor(StageOfThisHierarchy().listenersBeside, renderer,
                   [&] { return renderer.GetComponents<IWillRenderObject>(); });
}

/// Before the camera draws them, so that they may render other cameras first.
void TellRenderers(const std::vector<QueuedSource>& queue) {
    Stage& stage = TheStage();
    for (const QueuedSource& queued : queue) {
        const Ref<Renderer> renderer = TryCast<Renderer>(queued.source);
        if (!renderer || !renderer->sceneObject())
            continue;
        // Held apart from the list, which a listener that changes the hierarchy replaces.
        const std::vector<IWillRenderObject*>& beside = ListenersBeside(*renderer);
        const std::vector<Ref<IWillRenderObject>> listeners(beside.begin(), beside.end());
        for (const Ref<IWillRenderObject>& listener : listeners) {
            const Ref<Behaviour> behaviour = TryCast<Behaviour>(listener);
            if (behaviour && !behaviour->isActiveAndEnabled())
                continue;
            const bool wasTelling = std::exchange(stage.isTellingRenderers, true);
            Guarded("OnWillRenderObject", [&] { listener->OnWillRenderObject(); });
            stage.isTellingRenderers = wasTelling;
        }
    }
}

/// The box around everything that casts, or none when one of them cannot tell where it is; `each` gets the boxes of
/// the casters and of their parts, one caster after another, or none at all then.
std::optional<Bounds> CastersBounds(const std::vector<Ref<DrawSource>>& casters, std::vector<CasterBoxes>& each) {
    std::optional<Bounds> all;
    each.resize(casters.size());
    for (size_t i = 0; i < casters.size(); ++i) {
        std::optional<Bounds> own;
        std::vector<Bounds>& parts = each[i].parts;
        parts.clear();
        bool isTold = false;
        Guarded("bounding a shadow", [&] {
            own = casters[i]->ShadowBounds();
            if (own)
                casters[i]->AddShadowParts(parts);
            isTold = true;
        });
        if (!own) {
            each.clear();
            return std::nullopt;
        }
        // Parts that were cut short by a throw cannot be trusted to hold all of it.
        if (!isTold)
            parts.clear();
        each[i].whole = *own;
        each[i].caster = casters[i].Get();
        all = all ? Enclosing(*all, *own) : *own;
    }
    return all;
}

/// The active renderers below the animator: a skeleton's walk costs more than the rest of the question, which the frame
/// asks for each picture.
const std::vector<Renderer*>& RenderersBelow(const Animator& animator) {
    return KeptFor(StageOfThisHierarchy().renderersBelow, animator,
                   [&] { return animator.GetComponentsInChildren<Renderer>(); });
}

/// Whether one of the cameras sees one of the animator's renderers as they stand, or it has none to be seen by.
bool IsSeen(const Animator& animator, const std::vector<Ref<Camera>>& cameras) {
    bool hasRenderers = false;
    for (Renderer* const below : RenderersBelow(animator)) {
        const Ref<Renderer> renderer(below);
        if (!renderer->isActiveAndEnabled() || renderer->shadowCastingMode == ShadowCastingMode::ShadowsOnly)
            continue;
        hasRenderers = true;
        if (const Ref<SkinnedMeshRenderer> skinned = TryCast<SkinnedMeshRenderer>(renderer);
            skinned && skinned->updateWhenOffscreen)
            return true;
        std::optional<Bounds> bounds;
        Guarded("bounding a renderer", [&] { bounds = static_cast<const DrawSource&>(*renderer).ShadowBounds(); });
        if (!bounds)
            return true;
        for (const Ref<Camera>& camera : cameras)
            if (camera->isActiveAndEnabled() && camera->Sees(renderer->sceneObject()->layer()) &&
                SeenExtent(*bounds, {}, camera->projectionMatrix() * camera->worldToCameraMatrix()))
                return true;
    }
    return !hasRenderers;
}

void DrawShadowMap(const Camera& viewer) {
    Stage& stage = TheStage();
    stage.shadow.reset();
    const Ref<Light> sun = Light::Sun();
    std::vector<Ref<DrawSource>>& casters = stage.casters;
    casters.clear();
    for (const Weak<DrawSource>& weak : stage.sources)
        if (const Ref<DrawSource> source = weak.Lock(); source && source->CastsShadows())
            casters.push_back(source);
    // Where nothing casts, nothing is shadowed, and the receivers need not look.
    if (!sun || casters.empty())
        return;
    const int resolution = QualitySettings::shadowResolution;
    const std::optional<Bounds> all = CastersBounds(casters, stage.casterBoxes);
    stage.shadow = FitShadow(viewer, *sun, resolution, all, stage.casterBoxes);
    if (!stage.shadow)
        return;
    Device::Get().SetShadowTarget(resolution, stage.shadow->texels);
    // A caster's surface may stray by a texel: a shadow's edge lies only to a texel in the map, and its lookup blurs
    // it over one.
    const DrawPass pass{&viewer, stage.shadow->viewProjection, true, stage.shadow->texelSize, ++stage.shadowPasses};
    for (const Ref<DrawSource>& caster : casters)
        Guarded("drawing a shadow", [&] { caster->Draw(pass); });
    casters.clear();
    // The rasterizer draws the map while the first cameras' sources are found and told, before the first picture
    // that looks it up waits for it.
    Device::Get().HandOver();
}

/// A cube around the camera, inside its far plane, whose faces the sky's shader colours by direction.
/// The camera's own sky where it has one in effect, else the scene's.
Ref<Material> SkyOf(const Camera& camera) {
    if (const Ref<Skybox> own = camera.GetComponent<Skybox>(); own && own->isActiveAndEnabled() && own->material)
        return own->material;
    return RenderSettings::skybox();
}

/// Within `area` of the target, where it is given.
void DrawSky(const Camera& camera, const Material& sky, Device::DepthUse depthUse,
             std::optional<PixelArea> area = std::nullopt) {
    // Corner i lies on the positive side of x, y and z where bits 0, 1 and 2 of i are set.
    static constexpr std::array<uint32_t, 36> Faces{0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 2, 6, 0, 6, 4,
                                                    1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 3, 7, 2, 7, 6};
    std::array<DrawVertex, 8> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i].position = {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    const float reach = std::max(camera.nearClipPlane * 2, camera.farClipPlane * 0.5f);
    const Matrix4x4 placed =
        Matrix4x4::TRS(camera.transform()->position(), Quaternion::identity(), Vector3::one() * reach);
    Device& device = Device::Get();
    const std::optional<PixelArea> scissor = device.Scissor();
    if (area && scissor) {
        const int x = std::max(area->x, scissor->x);
        const int y = std::max(area->y, scissor->y);
        device.Scissor(PixelArea{x, y, std::max(std::min(area->x + area->width, scissor->x + scissor->width) - x, 0),
                                 std::max(std::min(area->y + area->height, scissor->y + scissor->height) - y, 0)});
    } else if (area) {
        device.Scissor(area);
    }
    device.Draw({.vertices = corners, .indices = Faces, .transform = placed, .material = &sky},
                camera.projectionMatrix() * camera.worldToCameraMatrix(), depthUse);
    device.Scissor(scissor);
}

/// Keeps what an image effect draws out of the device's record of the frame's triangles, whatever happens.
class RecordingPaused {
public:
    RecordingPaused() = default;
    ~RecordingPaused() { Device::Get().PauseRecording(wasPaused); }
    RecordingPaused(const RecordingPaused&) = delete;
    RecordingPaused& operator=(const RecordingPaused&) = delete;

private:
    bool wasPaused = Device::Get().PauseRecording(true);
};

void ApplyImageEffect(IImageEffect& effect, RenderTexture& target, PixelArea area) {
    const RecordingPaused paused;
    Device& device = Device::Get();
    const bool isWhole = area.x == 0 && area.y == 0 && area.width == target.width() && area.height == target.height();
    if (isWhole && effect.WorksInPlace()) {
        effect.OnRenderImage(Ref<RenderTexture>(&target), Ref<RenderTexture>(&target));
        return;
    }
    const Ref<RenderTexture> source = RenderTexture::GetTemporary(area.width, area.height);
    device.Copy(target, area, *source, PixelArea::Of(*source));
    // The destination starts as the picture, so that an effect that leaves it alone changes nothing. A camera that
    // draws the whole target has its effect write there directly, which spares two copies of the picture.
    if (isWhole) {
        effect.OnRenderImage(source, Ref<RenderTexture>(&target));
        RenderTexture::ReleaseTemporary(source);
        return;
    }
    const Ref<RenderTexture> result = RenderTexture::GetTemporary(area.width, area.height);
    device.Copy(target, area, *result, PixelArea::Of(*result));
    effect.OnRenderImage(source, result);
    device.Copy(*result, PixelArea::Of(*result), target, area);
    RenderTexture::ReleaseTemporary(source);
    RenderTexture::ReleaseTemporary(result);
}

/// The image effects of the camera that are on.
std::vector<Ref<IImageEffect>> EffectsOf(const Camera& camera) {
    std::vector<Ref<IImageEffect>> effects;
    for (const Ref<IImageEffect>& effect : camera.GetComponents<IImageEffect>())
        if (const Ref<Behaviour> behaviour = TryCast<Behaviour>(effect); behaviour && behaviour->isActiveAndEnabled())
            effects.push_back(effect);
    return effects;
}

/// Whether the material writes every pixel that it is drawn over, fully: it neither blends nor discards. The device
/// draws a destroyed one with the interface's shader, which blends.
bool IsSolid(const Material& material) {
    const Ref<Shader> shader = material.shader();
    if (material.IsDestroyed() || !shader || !Device::Get().Supports(*shader))
        return false;
    const ShaderSource& source = shader->Source();
    return source.blend == ShaderSource::Blend::Off && source.code.find("discard") == std::string::npos;
}

/// `next`: the camera whose picture the frame draws after this one's, if any.
void DrawPictureOf(Camera& camera, const Camera* next = nullptr) {
    const Ref<RenderTexture> target = camera.targetTexture ? camera.targetTexture : Drawing::ScreenTexture();
    const PixelArea area = PixelArea::Of(camera.pixelRect());
    Stage& stage = TheStage();
    const bool isQueuedAhead = std::exchange(stage.queuedAheadFor, nullptr) == &camera &&
                               stage.queuedAheadAt == std::pair(stage.sourcesVersion, Transform::HierarchyVersion());
    if (area.width == 0 || area.height == 0)
        return;
    const PictureScope picture(camera);
    std::vector<QueuedSource>& queue = picture.Queue();
    if (isQueuedAhead)
        std::swap(queue, stage.queuedAhead);
    else
        QueueSources(&camera, queue);
    for (const QueuedSource& queued : queue)
        Guarded("preparing to draw", [&] { queued.source->PrepareFor(camera); });
    TellRenderers(queue);
    Device& device = Device::Get();
    device.SetTarget(*target, area);
    device.SetLighting(LightingFor(&camera, Light::Sun().Get(), TheStage().shadow));
    const Ref<Material> sky = camera.clearFlags == CameraClearFlags::Skybox ? SkyOf(camera) : nullptr;
    // Drawn after the opaque things, behind them, the sky fills only the pixels that they leave, where it would show
    // when drawn first. What may blend over it or leave it uncovered where it stands comes after it.
    const auto opaqueEnd =
        std::ranges::find_if(queue, [](const QueuedSource& queued) { return std::get<0>(queued.key); });
    const bool isSkyBehind = sky && std::all_of(queue.begin(), opaqueEnd, [](const QueuedSource& queued) {
                                 bool isOpaque = false;
                                 Guarded("asking a renderer", [&] { isOpaque = queued.source->DrawsOnlyOpaque(); });
                                 return isOpaque;
                             });
    // A sky that covers what it is drawn over writes every pixel of the picture that the opaque things leave, and
    // they write their colour wherever they write their depth: the background's colour would show nowhere.
    const bool isColorDrawnOver = sky && IsSolid(*sky);
    if (camera.clearFlags != CameraClearFlags::Nothing)
        device.Clear(camera.clearFlags == CameraClearFlags::Depth || isColorDrawnOver
                         ? std::nullopt
                         : std::optional(camera.backgroundColor));
    if (sky && !isSkyBehind)
        DrawSky(camera, *sky, Device::DepthUse::Ignore);
    // A pixel at a distance of one spans this much of the world, up and down as across; by the projection, as that of
    // a camera that draws a part of a larger picture is its own.
    const Matrix4x4 projection = camera.projectionMatrix();
    const float pixel = 2 / (std::abs(projection.elements[5]) * static_cast<float>(area.height));
    const float reach = camera.orthographic ? 0 : std::max(QualitySettings::detailTolerance, 0.0f) * pixel;
    const DrawPass pass{.camera = &camera,
                        .viewProjection = projection * camera.worldToCameraMatrix(),
                        .detailReach = std::isfinite(reach) ? reach : 0,
                        .picture = ++TheStage().pictures};
    const auto firstBlended = static_cast<size_t>(opaqueEnd - queue.begin());
    // The sky behind is drawn only around what the opaque things leave uncovered: a rasterizer tests the depth of
    // every pixel that a draw spans, and the sky spans the whole picture.
    if (isSkyBehind)
        device.BeginCovering();
    DrawQueued(pass, std::span(queue).first(firstBlended));
    if (isSkyBehind)
        if (const std::optional<PixelArea> uncovered = device.EndCovering())
            DrawSky(camera, *sky, Device::DepthUse::Behind, uncovered);
    DrawQueued(pass, std::span(queue).subspan(firstBlended));
    queue.clear();

    const std::vector<Ref<IImageEffect>> effects = EffectsOf(camera);
    if (!effects.empty()) {
        // The rasterizer is handed the picture now, and draws it while the next camera's sources are found: the
        // effects read it, and wait until it is drawn.
        device.HandOver();
        if (next) {
            QueueSources(next, stage.queuedAhead);
            stage.queuedAheadFor = next;
            stage.queuedAheadAt = {stage.sourcesVersion, Transform::HierarchyVersion()};
        }
    }
    for (const Ref<IImageEffect>& effect : effects)
        Guarded("an image effect", [&] { ApplyImageEffect(*effect, *target, area); });
    // What the effects drew is drawn while the next picture is made.
    if (!effects.empty())
        device.HandOver();
}

/// Whether the frame, drawn now, would draw a camera's picture.
bool DrawsACamera() {
    std::vector<Ref<Camera>>& cameras = TheStage().cameras;
    Camera::ListInOrder(cameras);
    const bool drawsOne =
        std::ranges::any_of(cameras, [](const Ref<Camera>& camera) { return camera->isActiveAndEnabled(); });
    cameras.clear();
    return drawsOne;
}

/// Whether the first of the cameras that draw into the screen clears its colour all over before anything else is
/// drawn there, so that clearing it to black first changes no pixel.
bool ClearsTheWholeScreen(const std::vector<Ref<Camera>>& cameras) {
    const auto first = std::ranges::find_if(
        cameras, [](const Ref<Camera>& camera) { return camera->isActiveAndEnabled() && !camera->targetTexture; });
    if (first == cameras.end())
        return false;
    const Camera& camera = **first;
    return (camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor) &&
           PixelArea::Of(camera.pixelRect()) == PixelArea::Of(*Drawing::ScreenTexture());
}

RenderTexture& TargetScreen() {
    RenderTexture& screen = *Drawing::ScreenTexture();
    Device::Get().SetTarget(screen, PixelArea::Of(screen));
    return screen;
}

void DrawOverlay() {
    const RenderTexture& screen = TargetScreen();
    Device::Get().SetLighting(LightingFor(nullptr, Light::Sun().Get(), std::nullopt));
    const Vector3 pixelSize(2.0f / screen.width(), 2.0f / screen.height(), 0);
    std::vector<QueuedSource>& queue = TheStage().queues[0];
    QueueSources(nullptr, queue);
    DrawQueued({nullptr, Matrix4x4::TRS({-1, -1}, Quaternion::identity(), pixelSize)}, queue);
    queue.clear();
}

}

void DrawPass::Draw(const DrawCall& call) const {
    Device::Get().Draw(call, viewProjection, camera ? Device::DepthUse::AsShaderSays : Device::DepthUse::Ignore);
    TheStage().drawCallCount += !call.indices.empty() && !isShadowPass;
}

void Drawing::Add(const Ref<DrawSource>& source) {
    Remove(source);
    Stage& stage = TheStage();
    stage.places[source.AsObject()] = stage.sources.emplace(stage.sources.end(), source);
    ++stage.sourcesVersion;
}

void Drawing::Remove(const Ref<DrawSource>& source) {
    Stage& stage = TheStage();
    if (const auto place = stage.places.extract(source.AsObject())) {
        stage.sources.erase(place.mapped());
        ++stage.sourcesVersion;
    }
}

void Drawing::DrawFrame() {
    // Not even while renderers are told about a camera: the list of cameras is being gone through.
    if (TheStage().isDrawing)
        throw InvalidOperationException("A frame cannot be drawn from inside the drawing of a frame.");
    const DrawingScope scope;
    Camera::ListInOrder(TheStage().cameras);
    // Bones are posed before anything, the shadow casters included, is drawn.
    const std::vector<Ref<Camera>>& cameras = TheStage().cameras;
    Animator::PoseBeforeDrawing([&](const Animator& animator) { return IsSeen(animator, cameras); }, true);
    TheStage().isStale = false;
    TheStage().drawCallCount = 0;
    TheStage().shadow.reset();
    // Cleared before the shadow map, so that the rasterizer draws the map, not the clearing, while the next picture is
    // made; and not at all where the first camera's own clearing covers it, which costs as much again.
    if (!ClearsTheWholeScreen(TheStage().cameras)) {
        TargetScreen();
        Device::Get().Clear(Color::black());
    }
    if (const Ref<Camera> viewer = Camera::main()               ? Camera::main()
                                   : TheStage().cameras.empty() ? nullptr
                                                                : TheStage().cameras.front())
        Guarded("the shadow map", [&] { DrawShadowMap(*viewer); });
    const std::vector<Ref<Camera>>& inOrder = TheStage().cameras;
    for (auto camera = inOrder.begin(); camera != inOrder.end(); ++camera) {
        if (!(*camera)->isActiveAndEnabled())
            continue;
        const auto next =
            std::find_if(camera + 1, inOrder.end(), [](const Ref<Camera>& each) { return each->isActiveAndEnabled(); });
        Guarded("a camera", [&] { DrawPictureOf(**camera, next == inOrder.end() ? nullptr : next->Get()); });
    }
    // Let go of what was queued for a camera that was not drawn after all.
    TheStage().queuedAheadFor = nullptr;
    TheStage().queuedAhead.clear();
    TheStage().cameras.clear();
    DrawOverlay();
}

void Drawing::DrawCamera(Camera& camera) {
    CatchUpFor(camera.targetTexture ? *camera.targetTexture : *ScreenTexture());
    // A frame left undrawn here draws no camera, and so no shadow: the picture takes none, as after that frame.
    if (Stage& stage = TheStage(); stage.isStale && !stage.isDrawing)
        stage.shadow.reset();
    const DrawingScope scope;
    const std::vector<Ref<Camera>> seeing{Ref<Camera>(&camera)};
    Animator::PoseBeforeDrawing([&](const Animator& animator) { return IsSeen(animator, seeing); }, false);
    DrawPictureOf(camera);
}

void Drawing::CatchUp() {
    CatchUpFor(*ScreenTexture());
}

void Drawing::CatchUpFor(const RenderTexture& texture) {
    const Ref<RenderTexture> screen = ScreenTexture();
    if (Stage& stage = TheStage(); !stage.isStale || stage.isDrawing)
        return;
    if (&texture == screen.Get() || DrawsACamera())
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
