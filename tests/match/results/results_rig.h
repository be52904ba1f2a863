#pragma once

#include "match/models/match_info_model.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/canvas/widgets/toggle.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/match_models.h"

// Scene trees for the settlement, quest and training views, built in the test, and the match model they read.
namespace qx::Testing::Results {

using Engine::RectTransform;
using Engine::SceneObject;

/// An interface object under `parent`, with a layout rectangle.
inline Ref<SceneObject> Node(const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<SceneObject> object = New<SceneObject>(name);
    object->AddComponent<RectTransform>();
    if (parent)
        object->transform()->SetParent(parent->transform(), false);
    return object;
}

/// A component of its own child.
template <class T>
Ref<T> Part(const Ref<SceneObject>& parent, const std::string& name) {
    const Ref<SceneObject> node = Node(parent, name);
    if constexpr (std::is_same_v<T, RectTransform>)
        return Cast<RectTransform>(node->transform());
    else
        return node->AddComponent<T>();
}

/// A template (never woken) with one component, and more added by the caller.
template <class T>
Ref<T> TemplateWith(const std::string& name) {
    const Ref<SceneObject> object = New<SceneObject>(name, SceneObject::AsTemplate());
    object->AddComponent<RectTransform>();
    return object->AddComponent<T>();
}

/// Builds the match model from the sample's description after `edit` (a chunk that may change `description`), then
/// hands it the result `result` (a table expression over `Sample`, or empty for none).
inline Ref<CoreGame::UI::Models::MatchInfoModel> BuildModel(std::string_view edit, std::string_view result = "") {
    std::string chunk(edit);
    chunk += " local model = build()";
    if (!result.empty())
        chunk += " model:SetMatchResultData(" + std::string(result) + ")";
    RunMatch(chunk);
    return CoreGame::UI::Models::MatchInfoModel::Built();
}

/// Width of a bar, as the layout has it.
inline float Width(const Ref<Engine::UI::Image>& bar) {
    return bar->rectTransform()->sizeDelta().x;
}

}
