/*
 * Gives the image a private material, then advances a clock on each update and passes speed times
 * clock to the shader. Disabling destroys the material, and the next update makes a new one.
 */
#include "ui/toolkit/effects/scroll_effect.h"

#include "platform/engine/frame/time.h"
#include "ui/toolkit/shaders.h"

namespace qx {

using namespace Engine;

void ScrollEffect::Start() {
    if (!shader)
        shader = Shader::Find(ToolkitShaders::Scroll);
    img = shader && shader->isSupported() ? GetComponent<UI::Image>() : nullptr;
    if (!img)
        return enabled(false);
    CreateMaterial();
    // At 0.5 loops a second this is 2 seconds, and 1.5 seconds in the shader gets 0.75. At speed 0
    // the clock never wraps and the value stays 0.
    loopTime = xScrollSpeed == 0 ? Mathf::Infinity : 1 / xScrollSpeed;
}

void ScrollEffect::Update() {
    if (!img)
        return;
    CreateMaterial();
    moveTime += Time::unscaledDeltaTime();
    if (moveTime >= loopTime)
        moveTime = 0;
    material->SetFloat("_XScrollValue", xScrollSpeed * moveTime);
}

void ScrollEffect::OnDisable() {
    DestroyImmediate(std::exchange(material, nullptr));
    if (img)
        img->SetMaterialDirty();
}

void ScrollEffect::CreateMaterial() {
    if (material)
        return;
    material = New<Material>(shader);
    img->material(material);
}

}
