/*
 * Runs the shared misuse fixture over the toolkit's components, which are given by their
 * script-side type names, so no headers are needed for them; a component left out of the list gets
 * no run from this test.
 */
#include "platform/engine/canvas/misuse_fixture.h"

namespace qx::Engine::UI {
namespace {

using ToolkitMisuse = CanvasMisuse;

TEST_F(ToolkitMisuse, RaisesOrIsHarmless) {
    Misuse({"Engine.UI.QuarrixImage",
            "Engine.UI.QuarrixImagePlus",
            "Engine.UI.QuarrixButton",
            "Engine.UI.QuarrixOutline",
            "Engine.UI.QuarrixShadow",
            "UIExt.BytesImageSource",
            "UIExt.PolygonCustom",
            "AlphaMask",
            "Polygon",
            "VerticesRollRender",
            "VerticesRotate",
            "GradientImage",
            "GradientText",
            "CurveText",
            "LinkImageText",
            "SortingOrder",
            "TextAdjustLanguageLineSpacing",
            "TiledImage",
            "ScrollEffect",
            "SetFlowTexMaterial",
            "UIParticleScale"});
}

}
}
