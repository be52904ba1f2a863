/*
 * Decides whether two shirts look alike by comparing the colours that count for each, leaving the
 * colour arithmetic to ColorUtils. A CheckChanel of 1 leaves only the red-channel colour in play;
 * other values add the green one.
 */
#include "match/models/kits/cloth_utils.h"

#include "match/models/kits/color_utils.h"

namespace qx {

namespace {

std::vector<Engine::Color> ColorsOf(const CoreGame::UI::Models::ShirtInfo& shirt, bool withSecond) {
    if (withSecond)
        return {shirt.MaskRedChannel(), shirt.MaskGreenChannel()};
    return {shirt.MaskRedChannel()};
}

}

bool ClothUtils::IsMaskBigAssistColor(const Shirt& shirtInfo) {
    return shirtInfo->CheckChanel() == 1;
}

bool ClothUtils::ShirtColorIsClosed(const Shirt& shirtA, const Shirt& shirtB) {
    // The flags are negated because IsCloseShirtColor takes true as "the second colour counts",
    // the reverse of what IsMaskBigAssistColor returns.
    return IsCloseShirtColor(shirtA, !IsMaskBigAssistColor(shirtA), shirtB, !IsMaskBigAssistColor(shirtB));
}

bool ClothUtils::ShirtSingleColorIsClosed(const Shirt& shirtA, const Shirt& shirtB) {
    return ColorUtils::IsCloseColorBase(shirtA->MaskRedChannel(), shirtB->MaskRedChannel());
}

bool ClothUtils::IsCloseShirtColor(const Shirt& aShirt, bool aIsBigAssistColor, const Shirt& bShirt,
                                   bool bIsBigAssistColor) {
    const std::vector<Engine::Color> others = ColorsOf(*bShirt, bIsBigAssistColor);
    // Between one and four pairs are compared, and the first close pair settles it.
    for (const Engine::Color color : ColorsOf(*aShirt, aIsBigAssistColor))
        for (const Engine::Color other : others)
            if (ColorUtils::IsCloseColor(color, other))
                return true;
    return false;
}

}
