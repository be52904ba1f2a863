#pragma once

#include "match/models/constants/match_constants.h"
#include "platform/engine/maths/vector4.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Engine {
class Camera;
class Font;
class RectTransform;
class Texture2D;
namespace UI {
class Image;
class RawImage;
}
}

namespace CoreGame::UI::Models {
class Athlete;
class ShirtInfo;
}

/// The off-screen scene that paints a kit's 512 × 512 base cloth, from a mask tinted in the kit's three colours or
/// from a painted cloth, with the club's badge. Each request clones the template, whose camera renders only when
/// asked, at the end of the frame. Main thread only.
class REFLECT BaseClothGenerator final : public Engine::Behaviour {
public:
    using VoidTextureParam = Delegate<void(Ref<Engine::Texture2D>)>;

    static constexpr const char* TemplatePath = "Assets/QuarrixRes/Game/ClothMaker/BaseClothGenerator.prefab";

    Ref<Engine::Camera> rendererCamera;
    /// Shows the finished texture.
    Ref<Engine::UI::RawImage> image;
    /// The whole cloth, drawn by the cloth shader.
    Ref<Engine::UI::Image> baseTex;
    Ref<Engine::UI::Image> chestAd;
    Ref<Engine::UI::Image> badge;
    int width = 512;
    int height = 512;
    /// Where the next clone stands, so that no two see each other.
    static inline float tmpPosX = 0;

    /// The texture comes through `onComplete` at the end of the frame; into `baseClothTexture` when one is given,
    /// which stays readable. A missing template or shader means no callback.
    static void GetBaseClothTexture(const Ref<CoreGame::UI::Models::ShirtInfo>& baseClothParams,
                                    const VoidTextureParam& onComplete, const Ref<Engine::Texture2D>& baseClothTexture);
};

/// The off-screen scene that writes a team's kit names and numbers into a 512 × 512 atlas of 5 columns and 4 rows,
/// one cell per athlete in list order. Main thread only.
class REFLECT NameNumGenerator final : public Engine::Behaviour {
public:
    using VoidTextureParam = Delegate<void(Ref<Engine::Texture2D>)>;

    static constexpr const char* TemplatePath = "Assets/QuarrixRes/Game/ClothMaker/NameNumGenerator.prefab";

    Ref<Engine::Camera> rendererCamera;
    Ref<Engine::UI::RawImage> image;
    /// The cells' parent, whose layout places them.
    Ref<Engine::RectTransform> texturePanel;
    /// The cell with the name above the number, and the one with the name below it; each has the texts "Name" and
    /// "Num".
    Ref<Engine::SceneObject> templateCell;
    Ref<Engine::SceneObject> templateCell2;
    Ref<Engine::Font> font;
    int width = 512;
    int height = 512;
    static inline float tmpPosX = 0;
    static inline int gridLine = 4;
    static inline int gridColumn = 5;

    /// The atlas comes through `onComplete` at the end of the frame. Only NameTop and NameBottom make one.
    static void GetNameNumTexture(MatchConstants::NamePositionType namePositionType,
                                  const List<Ref<CoreGame::UI::Models::Athlete>>& athletes,
                                  const VoidTextureParam& onComplete);
    /// The cell (u, v, width, height) of the 1-based cell number.
    static Engine::Vector4 GetUVWH(int index);
};

}
