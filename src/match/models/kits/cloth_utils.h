#pragma once

#include "match/models/kits/shirt_info.h"

namespace qx {

/// Whether two kits look alike. A missing kit raises.
class REFLECT ClothUtils {
    using Shirt = Ref<CoreGame::UI::Models::ShirtInfo>;

public:
    /// True when only the kit's main colour counts.
    static bool IsMaskBigAssistColor(const Shirt& shirtInfo);
    /// The kits clash: a colour that counts of one is close to one of the other.
    static bool ShirtColorIsClosed(const Shirt& shirtA, const Shirt& shirtB);
    /// The main colours are close, by the strict threshold.
    static bool ShirtSingleColorIsClosed(const Shirt& shirtA, const Shirt& shirtB);
    /// The clash test with the caller's flags. Here a set flag means that the second colour does count.
    static bool IsCloseShirtColor(const Shirt& aShirt, bool aIsBigAssistColor, const Shirt& bShirt,
                                  bool bIsBigAssistColor);
};

}
