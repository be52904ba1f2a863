/*
 * Measures the distance between two drawn lines while distribution flags are added one by one, and
 * checks which language's spacing applies.
 */
#include "resources/res_manager.h"
#include "toolkit_fixture.h"
#include "ui/toolkit/text/text_adjust_language_line_spacing.h"

namespace qx::Engine::UI {
namespace {

using LanguageSpacing = ToolkitFixture;

TEST_F(LanguageSpacing, TheLastLanguageFlagDecidesInPlaceOfTheTextsOwnSpacing) {
    const auto label = Add<TextAdjustLanguageLineSpacing>({0, 0, 200, 200});
    const auto tall = New<TextAdjustLanguageLineSpacing::LanguageLineSpacing>();
    tall->language = "lang_ar";
    tall->lineSpacing = 2;
    label->languageLineSpacingList = {tall};
    label->lineSpacing(3);
    label->text("H\nH");
    const auto lineDistance = [&] {
        label->SetVerticesDirty();
        const auto stream = Drawn(label);
        // Six vertices per character put the second H at 12, after the line break's own six.
        return stream.at(0).position.y - stream.at(12).position.y;
    };
    const float plain = lineDistance();
    EXPECT_EQ(label->GetValidLanguage(), std::nullopt);

    // The flags add up: "base" leaves the 2 of lang_ar in force, and lang_fr, which has no entry,
    // returns to 1.
    for (const auto& [flag, factor] : {std::pair{"lang_en", 1}, {"lang_ar", 2}, {"base", 2}, {"lang_fr", 1}}) {
        ResManager::AddDistributeFlag(flag);
        EXPECT_NEAR(lineDistance(), plain * factor, 1) << flag;
    }
}

}
}
