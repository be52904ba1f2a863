#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/routine.h"

namespace qx {

/// Makes a camera draw into a texture of its own, and shows that texture on a mesh: a screen in a scene, or a 3D view
/// in an interface. It makes at most one texture in its life, and lets go of it when destroyed. Main thread only.
class REFLECT QrvRenderTexture final : public Engine::Behaviour {
public:
    /// When the texture is made: as the component wakes, as it starts, or only when Init is called.
    enum class REFLECT InitType { Awake = 0, Start = 1, Manually = 2 };
    /// 0, 16 and 24 bits of depth.
    enum class REFLECT DepthBuffer { NoDepthBuffer = 0, AtLeast16 = 1, AtLeast24 = 2 };
    /// 1, 2, 4 and 8 samples per pixel.
    enum class REFLECT AntiAliasing { NONE = 0, A2 = 1, A4 = 2, A8 = 3 };
    /// Whether colours are converted on their way in and out.
    enum class REFLECT ReadWrite { Default = 0, Linear = 1, sRGB = 2 };
    /// What the texture is.
    enum class REFLECT TextureDimension { Tex2D = 2, Tex3D = 3, Cube = 4 };

    /// Draws into the texture; disabled until the texture is hooked up.
    Ref<Engine::Camera> CurrCamera;
    /// Shows the texture; hidden until then.
    Ref<Engine::SceneObject> RenderToObj;
    /// Its shared material takes the texture as "_MainTex".
    Ref<Engine::MeshRenderer> TargetMeshRenderer;
    InitType _isInitType = InitType::Awake;
    /// Empty names the texture "QrvRenderTexture".
    std::string RenderTextureName;
    TextureDimension m_TextureDimension = TextureDimension::Tex2D;
    /// Width and height in pixels, cut to whole numbers.
    Engine::Vector2 m_TexelSize{1, 1};
    Engine::RenderTextureFormat m_ColorFormat = Engine::RenderTextureFormat::ARGB32;
    DepthBuffer m_depthBuffer = DepthBuffer::NoDepthBuffer;
    ReadWrite m_ReadWrite = ReadWrite::Default;
    Engine::TextureWrapMode m_WrapMode = Engine::TextureWrapMode::Clamp;
    Engine::FilterMode m_FilterMode = Engine::FilterMode::Point;
    bool m_UseMipMap = false;
    bool m_AutoGenerateMips = false;
    int m_AnisoLevel = 0;
    AntiAliasing m_AntiAliasing = AntiAliasing::NONE;

    /// Makes the texture, once, and hooks it up at the end of the frame.
    void Init();
    /// The texture, once made.
    PROPERTY Ref<Engine::RenderTexture> renderTexture() const { return _renderTexture; }
    PROPERTY bool isInit() const { return _isInit; }

    /// The depth bits and samples per pixel that the settings ask for.
    static int DepthBits(DepthBuffer depth);
    static int Samples(AntiAliasing antiAliasing);

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static Engine::Routine HookUp(Weak<QrvRenderTexture> self);

    bool _isInit = false;
    Ref<Engine::RenderTexture> _renderTexture;
};

}
