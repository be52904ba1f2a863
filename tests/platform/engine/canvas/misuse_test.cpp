/*
 * Hands a list of component type names to the fixture's Misuse helper and makes no check in the
 * test body itself.
 */
#include "misuse_fixture.h"

namespace qx::Engine::UI {
namespace {

TEST_F(CanvasMisuse, RaisesOrIsHarmless) {
    // The types are named by strings, so the compiler does not notice when one of them is renamed
    // or misspelt.
    Misuse({"Engine.Canvas",
            "Engine.CanvasGroup",
            "Engine.UI.CanvasScaler",
            "Engine.UI.Image",
            "Engine.UI.RawImage",
            "Engine.UI.Text",
            "Engine.UI.Mask",
            "Engine.UI.RectMask2D",
            "Engine.UI.Button",
            "Engine.UI.Toggle",
            "Engine.UI.ToggleGroup",
            "Engine.UI.Slider",
            "Engine.UI.Scrollbar",
            "Engine.UI.ScrollRect",
            "Engine.UI.Dropdown",
            "Engine.UI.InputField",
            "Engine.UI.Toggle",
            "Engine.UI.LayoutElement",
            "Engine.UI.GridLayoutGroup",
            "Engine.UI.VerticalLayoutGroup",
            "Engine.UI.Text",
            "Engine.UI.EventSystem",
            "Engine.UI.ContentSizeFitter"});
}

}
}
