#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/collections/list.h"
#include <string>

#include "platform/runtime/markers.h"

namespace qx {

/// Where the athlete models' parts lie, and the heights they show.
class REFLECT MeshConstants final {
public:
    static constexpr float ATHLETE_REAL_BOTTOM_HEIGHT = 160;
    static constexpr float ATHLETE_REAL_TOP_HEIGHT = 200;
    static constexpr float ATHLETE_SHOW_BOTTOM_HEIGHT = 165;
    static constexpr float ATHLETE_SHOW_TOP_HEIGHT = 195;
    static constexpr const char* BODYMESH_ROOT_PATH = "Assets/QuarrixRes/Game/Models/Players/Body/SomatoType";
    static constexpr const char* BODYTEXTURE_ROOT_PATH = "Assets/QuarrixRes/Game/Models/Players/Body/SkinType";
    static constexpr const char* CARDMODEL_BODY_ROOT_PATH = "Assets/QuarrixRes/Game/Models/CardDetail/Body";
    static constexpr const char* HEAD_ROOT_PATH = "Assets/QuarrixRes/Game/Models/Players/Head";
    static constexpr const char* HAIR_ROOT_PATH = "Assets/QuarrixRes/Game/Models/Players/Hair";
    static constexpr const char* NORMALTIME_HAIR_ROOT_PATH =
        "Assets/QuarrixRes/Game/Models/Players/Hair/NormalTimeHair";
    static constexpr const char* DEADBALLTIME_BODY_MATERIAL =
        "Assets/QuarrixRes/Game/Models/Players/Materials/Body_DeadBallTime.mat";
    static constexpr const char* NORMALTIME_BODY_MATERIAL =
        "Assets/QuarrixRes/Game/Models/Players/Materials/Body_NormalTime.mat";
    static constexpr const char* FALLBACK_HEAD =
        "Assets/QuarrixRes/Game/Models/Players/Head/Common_Dravimor_2/Head.prefab";
    static constexpr const char* FALLBACK_HEAD_MATERIAL =
        "Assets/QuarrixRes/Game/Models/Players/Head/Common_Dravimor_2/Head.mat";
    static inline const Array<std::string> ShoesTexNames{"Shoes01", "Shoes02", "Shoes03"};
    /// The card models of the referees' looks.
    static inline const Array<std::string> RefereeModels{"MMarvek102", "MMarvek104", "MMarvek109", "MToruno411"};
};

/// The kit materials, the printing styles and where each style prints the numbers on the kit texture.
class REFLECT ClothConstants final {
public:
    static constexpr const char* NormalTimeClothMaterial =
        "Assets/QuarrixRes/Game/ClothMaker/Materials/Cloth_NormalTime.mat";
    static constexpr const char* NormalTimeLongSleeveClothMaterial =
        "Assets/QuarrixRes/Game/ClothMaker/Materials/Cloth_NormalTime_LongSleeve.mat";
    static constexpr const char* DeadBallTimeClothMaterial =
        "Assets/QuarrixRes/Game/ClothMaker/Materials/Cloth_DeadBallTime.mat";
    static constexpr const char* DeadBallTimeLongSleeveClothMaterial =
        "Assets/QuarrixRes/Game/ClothMaker/Materials/Cloth_DeadBallTime_LongSleeve.mat";
    static constexpr const char* MaskClothShader = "Assets/QuarrixRes/Common/Shaders/Models/Role/MaskClothBase.shader";
    static constexpr const char* PaintClothShader =
        "Assets/QuarrixRes/Common/Shaders/Models/Role/PaintClothBase.shader";
    static constexpr const char* FallbackMaskTexture =
        "Assets/QuarrixRes/Game/ClothMaker/Textures/Mask/Mask_01/Mask_01.jpg";

    /// The names of the printing styles.
    class REFLECT PrintingStyle final {
    public:
        static constexpr const char* NormalStyle = "NormalStyle";
        static constexpr const char* OstmarkStyle = "OstmarkStyle";
        static constexpr const char* PellavistaStyle = "PellavistaStyle";
    };

    /// A style's placement: the centre (x, y) and height (z) of the back number and of the shorts number, and in
    /// `numFramePos` what is added to a cell's start (x) and how much of its height holds the number (y).
    struct REFLECT NumberPlacement {
        Engine::Vector3 backNumPos;
        Engine::Vector3 trouNumPos;
        Engine::Vector3 numFramePos;
    };

    /// The placement of a printing style; an empty one is "NormalStyle", and an unknown one is all zeros.
    static NumberPlacement NameNumPos(const std::string& printingStyle);
};

}
