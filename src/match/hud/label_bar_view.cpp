/*
 * Drives one label bar: its text, icon, signs, flash effects and move-in animation. Init returns a
 * bar to its blank state under a new parent, and the setters then fill it. SetIcon decides whether
 * the skill bar is visible, which in turn decides whether PlayFlash does anything. PlayMoveIn
 * picks its animation from the icon's sprite, so the icon has to be set before it.
 */
#include "match/hud/label_bar_view.h"

#include "match/hud/hud_view_helpers.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"

namespace qx::CoreGame::UI::Views {

using Engine::Color;
using Engine::SceneObject;
using HudView::IsShown;
using HudView::Show;

namespace {

/// The text colour of a skill that is not marked, "#FFEB64FF".
constexpr Color UnmarkedText(1.0f, 235 / 255.0f, 100 / 255.0f, 1.0f);
constexpr Color MarkedText(0.5f, 0.5f, 0.5f, 1.0f);

}

void LabelBarView::Init(const Ref<Engine::Transform>& parent) {
    PATCHABLE(parent);
    transform()->SetParent(parent, true);
    // Playing the empty state from time 0 drops whatever move-in the bar was still showing from
    // its last use.
    if (animator)
        animator->Play("Base Layer.Empty", -1, 0);
    Show(skillBar, false);
    Show(suggestedStar, false);
}

void LabelBarView::SetText(const std::string& text, Color color) {
    PATCHABLE(text, color);
    if (!textComponent)
        return;
    textComponent->text(text);
    textComponent->color(color);
}

void LabelBarView::SetStarVisible(bool isVisible) {
    PATCHABLE(isVisible);
    Show(starIcon, isVisible);
}

void LabelBarView::SetTriangleVisible(bool isVisible) {
    PATCHABLE(isVisible);
    Show(triangleSign, isVisible);
}

void LabelBarView::ShowSuggestedStar() {
    PATCHABLE();
    Show(suggestedStar, true);
}

void LabelBarView::HideSuggestedStar() {
    PATCHABLE();
    Show(suggestedStar, false);
}

void LabelBarView::SetSkillValue(const std::string& text) {
    PATCHABLE(text);
    if (!skillValue)
        return;
    // An empty text hides the value and leaves the old string in the hidden component; the next
    // non-empty text replaces it.
    Show(skillValue->sceneObject(), !text.empty());
    if (!text.empty())
        skillValue->text(text);
}

void LabelBarView::SetIcon(const Ref<Engine::Sprite>& icon) {
    PATCHABLE(icon);
    if (!icon) {
        Show(skillBar, false);
        return;
    }
    Show(skillBar, true);
    if (skillIcon)
        skillIcon->sprite(icon);
}

void LabelBarView::PlayFlash() {
    PATCHABLE();
    // The flash belongs to the skill bar, so a label without an icon does not flash.
    if (!IsShown(skillBar))
        return;
    Show(skillBarEffect, true);
    Show(skillBarEffectGreen, true);
}

void LabelBarView::StopFlash() {
    PATCHABLE();
    // PlayFlash turns on two of these effects, but all eight are turned off, so an effect that was
    // already active in the template is cleared too.
    for (const Ref<SceneObject>& effect : {skillBarEffect, skillBarEffectGreen, skillBarEffectRed, skillBarEffectBlue,
                                           textBarEffect, textBarEffectGreen, textBarEffectRed, textBarEffectBlue})
        Show(effect, false);
}

void LabelBarView::SetMarkedSign(bool isMarked) {
    PATCHABLE(isMarked);
    Show(markedSign, isMarked);
    if (isMarked)
        StopFlash();
    else
        PlayFlash();
    // This replaces the colour given to SetText, so a custom colour has to be set after the sign,
    // not before it.
    if (textComponent)
        textComponent->color(isMarked ? MarkedText : UnmarkedText);
}

std::string LabelBarView::MoveInStateFor(std::string_view spriteName) {
    // The prefix is tested first, so a name that meets both tests, such as "V_Brunvik1", gets
    // LabelBar02. An empty name meets neither and gets the plain LabelBar.
    if (spriteName.starts_with("V"))
        return "Base Layer.LabelBar02";
    if (spriteName.ends_with("Brunvik1"))
        return "Base Layer.LabelBar03";
    return "Base Layer.LabelBar";
}

void LabelBarView::PlayMoveIn() {
    PATCHABLE();
    if (!animator)
        return;
    const Ref<Engine::Sprite> sprite = skillIcon ? skillIcon->sprite() : nullptr;
    animator->Play(MoveInStateFor(sprite ? sprite->name() : std::string()));
}

}
