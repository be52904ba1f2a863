/*
 * Gives a camera a render texture of its own and shows the result on an object. Awake hides both,
 * Init builds the texture once, at Awake or at Start as _isInitType says, and HookUp joins camera,
 * texture and object at the end of that frame. OnDestroy undoes the link and frees the texture.
 */
#include "match/scene/effects/qrv_render_texture.h"

#include "foundation/helpers/scene_helpers.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;

int QrvRenderTexture::DepthBits(DepthBuffer depth) {
    switch (depth) {
    case DepthBuffer::AtLeast16:
        return 16;
    case DepthBuffer::AtLeast24:
        return 24;
    default:
        return 0;
    }
}

int QrvRenderTexture::Samples(AntiAliasing antiAliasing) {
    switch (antiAliasing) {
    case AntiAliasing::A2:
        return 2;
    case AntiAliasing::A4:
        return 4;
    case AntiAliasing::A8:
        return 8;
    default:
        return 1;
    }
}

void QrvRenderTexture::Awake() {
    // The camera stays off until HookUp has set its target; otherwise it would draw without the
    // texture meanwhile.
    if (CurrCamera)
        CurrCamera->enabled(false);
    if (RenderToObj)
        RenderToObj->SetActive(false);
    if (_isInitType == InitType::Awake)
        Init();
}

void QrvRenderTexture::Start() {
    if (_isInitType == InitType::Start)
        Init();
}

void QrvRenderTexture::Init() {
    if (_isInit)
        return;
    const int width = Truncate(m_TexelSize.x);
    const int height = Truncate(m_TexelSize.y);
    _renderTexture = New<RenderTexture>(width, height, DepthBits(m_depthBuffer), m_ColorFormat);
    _renderTexture->antiAliasing = Samples(m_AntiAliasing);
    _renderTexture->autoGenerateMips = m_AutoGenerateMips;
    _renderTexture->useMipMap = m_UseMipMap;
    _renderTexture->wrapMode = m_WrapMode;
    _renderTexture->filterMode = m_FilterMode;
    _renderTexture->anisoLevel = m_AnisoLevel;
    _renderTexture->name(RenderTextureName.empty() ? "QrvRenderTexture" : RenderTextureName);
    // The routine gets only a weak reference, so waiting for the frame's end does not keep this
    // component alive.
    StartRoutine(HookUp(Weak<QrvRenderTexture>(this)));
    _isInit = true;
}

Routine QrvRenderTexture::HookUp(Weak<QrvRenderTexture> self) {
    co_yield New<WaitForEndOfFrame>();
    const Ref<QrvRenderTexture> view = self.Lock();
    // OnDestroy clears both fields, so a component destroyed during the wait ends here even if its
    // memory still exists.
    if (!view || !view->CurrCamera || !view->_renderTexture)
        co_return;
    view->CurrCamera->targetTexture = view->_renderTexture;
    view->CurrCamera->enabled(true);
    if (view->RenderToObj) {
        // The shared material is changed, so other renderers that use it show the camera's picture
        // too.
        if (view->TargetMeshRenderer && view->TargetMeshRenderer->sharedMaterial())
            view->TargetMeshRenderer->sharedMaterial()->SetTexture("_MainTex", view->CurrCamera->targetTexture);
        view->RenderToObj->SetActive(true);
    }
}

void QrvRenderTexture::OnDestroy() {
    // The camera lets go of the texture before it is released, so it is not left drawing into a
    // destroyed target.
    if (CurrCamera)
        CurrCamera->targetTexture = nullptr;
    CurrCamera = nullptr;
    if (_renderTexture) {
        _renderTexture->Release();
        EngineObject::DestroyImmediate(_renderTexture);
    }
    _renderTexture = nullptr;
}

}
