#pragma once

#include "match/hud/athlete_labels.h"
#include "match/hud/label_bar_view.h"
#include "match/hud/prefab_cache.h"
#include "match/models/team/athlete.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

// A label layer of 1280 by 720 over a camera 10 m behind the origin, with a label manager and a small bar template.
namespace qx::Testing {

using namespace Engine;
using CoreGame::UI::Views::AthleteLabelData;
using CoreGame::UI::Views::AthleteLabels;
using CoreGame::UI::Views::LabelBarView;
using CoreGame::UI::Views::LabelManager;

inline Ref<SceneObject> Child(const Ref<SceneObject>& parent, const std::string& name, bool active = true) {
    const auto child = New<SceneObject>(name);
    child->AddComponent<RectTransform>();
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

/// A label bar with every reference of its view set.
inline Ref<SceneObject> LabelBarTemplate() {
    const auto bar = New<SceneObject>("LabelBar", SceneObject::AsTemplate());
    bar->AddComponent<RectTransform>();
    const auto view = bar->AddComponent<LabelBarView>();
    view->animator = bar->AddComponent<Animator>();
    view->textComponent = Child(bar, "Text")->AddComponent<UI::Text>();
    view->starIcon = Child(bar, "Star", false);
    view->triangleSign = Child(bar, "Triangle", false);
    view->suggestedStar = Child(bar, "SuggestedStar", false);
    view->markedSign = Child(bar, "Marked", false);
    view->skillBar = Child(bar, "SkillBar", false);
    view->skillIcon = Child(view->skillBar, "Icon")->AddComponent<UI::Image>();
    view->skillValue = Child(view->skillBar, "Value")->AddComponent<UI::Text>();
    for (auto* effect :
         {&view->skillBarEffect, &view->skillBarEffectGreen, &view->skillBarEffectRed, &view->skillBarEffectBlue,
          &view->textBarEffect, &view->textBarEffectGreen, &view->textBarEffectRed, &view->textBarEffectBlue})
        *effect = Child(bar, "Effect", false);
    view->skillPlusEffect = Child(bar, "Plus", false);
    view->plusImage = Child(view->skillPlusEffect, "PlusImage")->AddComponent<UI::Image>();
    return bar;
}

struct LabelLayer {
    LabelLayer() {
        // The manager reads its messages from the menus' world when it wakes.
        UiEnv();
        Screen::SetResolution(1280, 720, false);
        const auto eye = New<SceneObject>("Eye");
        eye->transform()->position({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        PrefabCache::labelBarPool = New<PrefabPool>(LabelBarTemplate());
        hud = New<SceneObject>("Hud");
        hud->SetActive(false);
        area = hud->AddComponent<RectTransform>();
        area->sizeDelta({1280, 720});
        layer = hud->AddComponent<AthleteLabels>();
        layer->rectTransform = area;
        manager = hud->AddComponent<LabelManager>();
        hud->SetActive(true);
        RunFrames();
        // Without a match camera the layer took the main camera when it started.
        layer->mainCamera = camera;
    }
    ~LabelLayer() {
        EngineObject::Destroy(hud);
        RunFrames();
        PrefabCache::Destroy();
        Time::timeScale(1);
    }

    /// An athlete in an on-field slot, standing at a point in front of the camera.
    Ref<CoreGame::UI::Models::Athlete> Athlete(int onfieldId, Vector3 at = {}) {
        const auto athlete = New<CoreGame::UI::Models::Athlete>(onfieldId + 1, CoreGame::UI::Models::OptionalText());
        athlete->InitOnFieldId(onfieldId);
        athlete->Height(180);
        const auto body = New<SceneObject>("Body" + std::to_string(onfieldId));
        body->transform()->position(at);
        bodies[onfieldId] = body;
        return athlete;
    }

    Ref<AthleteLabelData> Request(const Ref<CoreGame::UI::Models::Athlete>& athlete, const std::string& text,
                                  int priority, bool replace, float displayTime, int type = 0) {
        const auto label = New<AthleteLabelData>();
        label->athlete = athlete;
        label->athleteObj = bodies[athlete->OnfieldId()];
        label->labelText = text;
        label->priority = priority;
        label->replaceWithEqualPriority = replace;
        label->displayTime = displayTime;
        label->type = type;
        return label;
    }

    /// The text of the bar shown for a display id, or "" without one.
    std::string Shown(int displayId) const {
        const Ref<SceneObject> bar = manager->BarOf(displayId);
        return bar ? bar->GetComponent<LabelBarView>()->textComponent->text() : "";
    }

    /// Runs frames until the bar of the display id no longer reads `text`; the real seconds that took.
    float RealSecondsWhile(int displayId, const std::string& text, float limit = 10) {
        const float start = Time::unscaledTime();
        while (Shown(displayId) == text && Time::unscaledTime() - start < limit)
            RunFrames();
        return Time::unscaledTime() - start;
    }

    Ref<Camera> camera;
    Ref<SceneObject> hud;
    Ref<RectTransform> area;
    Ref<AthleteLabels> layer;
    Ref<LabelManager> manager;
    std::map<int, Ref<SceneObject>> bodies;
};

}
