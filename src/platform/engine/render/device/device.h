#pragma once

#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/device/covered_pixels.h"
#include "platform/engine/render/device/pixel_area.h"
#include "platform/engine/render/draw_call.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/render_texture.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace qx::Engine {

struct Program;

/// Where one caster's shadow can fall, and where that of each of its parts that lie apart can.
struct CasterReach {
    ConvexSolid whole;
    /// None: the whole is all that is known.
    std::vector<ConvexSolid> parts;
    /// What casts it, which the draws that it makes name.
    const DrawSource* caster = nullptr;
};

/// The casters' reaches of one shadow map, shared by the pictures drawn with it: each camera's lighting names them
/// again, and copying their solids would make a few hundred blocks a picture.
using CasterReaches = std::shared_ptr<const std::vector<CasterReach>>;

/// What lit shaders see of the scene while one picture is drawn.
struct SceneLighting {
    /// Toward the sun, of length 1.
    Vector3 toLight{0, 1, 0};
    /// Times its intensity; black without a sun.
    Color lightColor = Color::black();
    Color ambient = Color::black();
    Vector3 cameraPosition;

    /// None: no fog.
    std::optional<FogMode> fogMode;
    Color fogColor;
    float fogDensity = 0;
    float fogStart = 0;
    float fogEnd = 0;

    /// 0 draws no shadows.
    float shadowStrength = 0;
    /// From the world into the shadow map's texture coordinates, with depth from 0 to 1 as z.
    Matrix4x4 worldToShadow;
    /// The texture coordinates in use run from 0 to this on both axes; beyond it nothing casts.
    float shadowExtent = 1;
    /// In the depth of the shadow map.
    float shadowBias = 0;
    /// Where the shadow can fall; none: anywhere in the map.
    std::optional<ConvexSolid> shadowReach;
    /// Where each caster's shadow can fall, when there are several or one has parts; only what they reach within
    /// `shadowReach` counts. None: as if empty.
    CasterReaches casterReaches;
};

/// Triangles that draws laid down in one view, for drawing them again bare.
struct RecordedTriangles {
    Matrix4x4 viewProjection;
    /// Three for each triangle, in the world, where the draw's transform and bones put them; a shader's own moving of
    /// its vertices is left out.
    std::vector<Vector3> corners;
};

/// OpenGL ES 3, on the main thread. Using a destroyed render texture raises.
class Device {
public:
    /// Behind: tested as if at the far plane and written nowhere, so that it fills only what nothing covers yet.
    enum class DepthUse { AsShaderSays, Ignore, Behind };
    /// How a draw is lit: whether it looks the sun's shadow up, and whether it works its light out at its vertices
    /// and blends it between them, in place of at each pixel.
    struct Shading {
        bool hasShadow = false;
        bool atVertices = false;
        /// How far each face turns to the sun worked out at its corners, and the shadow at each pixel: for triangles
        /// that have one normal each, on which that is one value.
        bool facingAtVertices = false;
    };

    /// Uses the window's context, or else makes one. Raises NotSupportedException when there can be none.
    static Device& Get();
    std::string Name() const;

    /// What Clear and Draw work on, until Read, Copy or Show is called.
    void SetTarget(RenderTexture& texture, PixelArea area);
    /// The device's own shadow map, of `size` texels a side, of which the square of `used` texels at its corner is
    /// cleared and drawn into: only depth is drawn, by shadow casters. Draws then take the shadow from what was last
    /// drawn into it, at the texture coordinates of a map of `size`, whatever the side of the texture that holds it.
    void SetShadowTarget(int size, int used);
    /// Gives the software rasterizer what was drawn since the last switch of target or hand-over, to draw on its own
    /// threads while the calling thread goes on; it waits for nothing. The rasterizer begins drawing only at a switch
    /// of target, a hand-over, a read, or a draw that reads a texture that it has yet to draw.
    void HandOver();
    /// Always clears depth and stencil.
    void Clear(std::optional<Color> color);
    /// For the draws that follow.
    void SetLighting(SceneLighting value) { lighting = std::move(value); }
    void Draw(const DrawCall& call, const Matrix4x4& viewProjection, DepthUse depthUse);
    bool Supports(Shader& shader);
    /// While `into` is set, every draw into `target` adds its triangles to the entry of its view; the shadow map's are
    /// left out. None stops it.
    void Record(const RenderTexture* target, std::vector<RecordedTriangles>* into);
    /// While it is true, draws add nothing to what Record gathers, as an image effect's quads over the picture are
    /// none of the picture's own triangles. Gives what it was.
    bool PauseRecording(bool isPaused) { return std::exchange(isRecordingPaused, isPaused); }

    /// From Begin to End, the opaque draws into the target's viewport as it is now, which write depth wherever they
    /// lay a pixel, gather the pixels that they certainly cover (drawing other targets between keeps them apart). End
    /// gives the rectangle around those that they leave uncovered, where something drawn behind them can show; none
    /// where they cover every one.
    void BeginCovering();
    std::optional<PixelArea> EndCovering();
    /// The scissor rectangle within the target, for the draws that follow; none: the whole target.
    std::optional<PixelArea> Scissor() const { return scissor; }
    void Scissor(std::optional<PixelArea> area);

    /// Bottom row first. Raises when the area leaves the texture.
    std::vector<Color32> Read(RenderTexture& texture, PixelArea area);
    void Copy(RenderTexture& from, PixelArea fromArea, RenderTexture& to, PixelArea toArea);
    /// Stretches the texture over that area of the window, with black around it.
    void Show(RenderTexture& texture, PixelArea area);

private:
    Device();

    /// Binds it to the active unit, bringing the device's copy up to date.
    void Bind(Texture& texture);
    /// Binds the vertex array of the call, sending what is stale.
    void BindVertices(const DrawCall& call);
    void SetTransforms(const Program& program, const DrawCall& call, const Matrix4x4& viewProjection);
    void SetLightingOf(const Program& program, bool hasShadow);
    /// Draws it once in the scissor rectangle that is set, or once in each of `areas`, leaving the scissor on the last.
    void DrawWith(const DrawCall& call, Shader& shader, Shading shading, const Matrix4x4& viewProjection,
                  DepthUse depthUse, size_t firstIndex, std::optional<std::span<const PixelArea>> areas = std::nullopt);
    /// Draws the call's indices from `firstIndex` in `area`, leaving out each stretch of them whose box in `boxes`
    /// lies outside what `toClip` lays there. No boxes: all of them.
    void DrawStretches(const DrawCall& call, size_t firstIndex, std::span<const Bounds> boxes, const Matrix4x4& toClip,
                       PixelArea area);
    /// Before a draw, lit in the way of `shading` (of flat faces or not), meets a program that a later frame may want
    /// of it: readies each such program, drawn once over no pixel in the draw's state, so that the graphics driver
    /// makes then what it makes at a program's first draw. A draw that takes the shadow may want its way in the shadow
    /// wherever a caster comes near it; a figure of bones, or what hangs on one, moves about the scene, and a later
    /// frame may bring it nearer or farther or into the shadow: it wants every way in which it may be lit. Each program
    /// met first in a later match raised that match's peak by about a MiB of the driver's, which it keeps for good.
    void WarmLightingOf(const DrawCall& call, Shader& shader, Shading shading, bool hasFlatFaces,
                        const Matrix4x4& viewProjection, DepthUse depthUse, size_t firstIndex);
    /// Lays what the call certainly covers into the coverage being gathered for the target, if any.
    void Cover(const DrawCall& call, const Shader& shader, const Matrix4x4& viewProjection, DepthUse depthUse);
    static GpuHandle MakeDepthTexture(int size);
    unsigned FramebufferOf(RenderTexture& texture);
    void CreateFramebuffer(RenderTexture& texture);
    void Stretch(unsigned from, PixelArea fromArea, unsigned to, PixelArea toArea);
    /// Binds it for drawing, once what was drawn into the framebuffer before the last one is done.
    void DrawInto(unsigned framebuffer);
    /// Until the shadow map is drawn. A lookup in a fragment stage comes after it, but the software rasterizer runs
    /// vertex stages as the draw is made, while it may still be drawing the map on threads of its own.
    void AwaitShadowMap();
    /// None when it does not compile.
    const Program* ProgramOf(Shader& shader, unsigned features);
    /// Whether that program was asked for before, compiled or not.
    bool HasProgram(const Shader& shader, unsigned features) const;
    /// Program::ReadsTheLight, once for each shader text.
    bool ReadsTheLight(Shader& shader);
    /// The features that the draw's own state asks of its program, the lighting apart.
    unsigned FeaturesOfDraw(const DrawCall& call, Shader& shader, const Material& material);
    /// Gives the shader the programs of its text, made or to make.
    void KeepProgramsOf(Shader& shader);
    void SetProperties(const Program& program, const ShaderSource& source, const Material& material,
                       const DrawCall& call);
    void BindSampler(int location, int unit, Texture* texture);

    /// The instance number of the target; 0 for the shadow map.
    int targetId = 0;
    /// The framebuffer that DrawInto bound last, and the fence set when the one before it was left.
    unsigned drawnInto = 0;
    void* targetDrawn = nullptr;
    /// Of the target, where draws land.
    PixelArea viewport;
    /// Of the target; none while there is no scissor test.
    std::optional<PixelArea> scissor;
    /// What BeginCovering gathers, the latest last, for its target and viewport; unknown after a draw that may move a
    /// pixel's depth back to the far plane.
    struct Covering {
        int targetId = 0;
        PixelArea viewport;
        CoveredPixels pixels;
        bool isKnown = true;
    };
    std::vector<Covering> coverings;
    SceneLighting lighting;
    /// For draws that keep nothing between frames.
    GpuMesh stream;
    GpuHandle shadowMap;
    GpuHandle shadowFramebuffer;
    /// The side of the texture, and how many times it the side of the map whose texture coordinates draws use.
    int shadowMapSize = 0;
    float shadowMapScale = 1;
    /// Set when the target after the shadow map was bound, until the map is known to be drawn.
    void* shadowDrawn = nullptr;
    /// Sampled where there is no shadow map, as a shadow sampler must have a depth texture.
    GpuHandle noShadowMap;
    /// The caster pass offsets depth.
    bool isShadowTarget = false;
    /// While WarmLightingOf draws.
    bool isWarming = false;
    /// What Record set: the instance number of its target, and where the triangles go.
    int recordedTarget = 0;
    std::vector<RecordedTriangles>* recorded = nullptr;
    bool isRecordingPaused = false;
    /// The programs of each shader text that a shader was made of, for every later shader of that text: a scene that
    /// loads its bundles' shaders again would otherwise compile them all again, and the graphics driver keeps a little
    /// of each compile that it never gives back. As many as the package has shaders.
    std::unordered_map<std::string, std::shared_ptr<ShaderPrograms>> programsByText;
};

}
