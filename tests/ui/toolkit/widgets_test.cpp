#include "platform/engine/frame/clock.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/images/tiled_image.h"
#include "ui/toolkit/widgets/empty_graphic.h"
#include "ui/toolkit/widgets/quarrix_button.h"
#include "ui/toolkit/widgets/quarrix_set_property_utility.h"

namespace qx::Engine::UI {
namespace {

using Widgets = ToolkitFixture;

TEST_F(Widgets, AllButtonsShareOneClickGuard) {
    std::string clicks;
    const auto button = [&](char letter) {
        const auto made = OnBox<QuarrixButton>({0, 0, 10, 10});
        made->onClick->AddListener([&clicks, letter] { clicks += letter; });
        return made;
    };
    const auto a = button('a');
    const auto b = button('b');
    const auto click = New<PointerEventData>(events);
    for (const auto& [pause, target] : {std::pair{1.0, a}, {0.2, b}, {0.1, b}, {0.29, a}}) {
        Clock::Advance(pause);
        target->OnPointerClick(click);
    }
    EXPECT_EQ(clicks, "ab");
    a->OnSubmit(click);
    EXPECT_EQ(clicks, "aba");
}

TEST_F(Widgets, AnEmptyGraphicIsHitButNotSeen) {
    const auto area = Add<EmptyGraphic>({0, 0, 100, 100});
    EXPECT_EQ(ColorsAt({{50, 50}}), "k");
    EXPECT_EQ(GraphicRaycaster::RaycastAll({50, 50}).at(0).sceneObject, area->sceneObject());
}

TEST_F(Widgets, RoundingIsNoChangeOfColour) {
    Color color = Color::gray();
    EXPECT_FALSE(QuarrixSetPropertyUtility::SetColor(color, {0.5f, std::nextafter(0.5f, 1.0f), 0.5f}));
    EXPECT_EQ(color, Color::gray());
    EXPECT_TRUE(QuarrixSetPropertyUtility::SetColor(color, {0.5f, 0.5f, 0.5f, 0.9f}));
    EXPECT_EQ(color.a, 0.9f);
}

TEST_F(Widgets, ATiledImageRepeatsItsTextureWhenResized) {
    const auto image = Add<TiledImage>({0, 0, 10, 10});
    image->rectTransform()->sizeDelta({20, 20});
    EXPECT_EQ(image->uvRect(), Rect(0, 0, 1, 1));
    image->texture(New<Texture2D>(64, 32));
    image->rectTransform()->sizeDelta({300, 100});
    EXPECT_EQ(image->uvRect(), Rect(0, 0, 4.6875f, 3.125f));
}

}
}
