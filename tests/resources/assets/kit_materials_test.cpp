/*
 * Packs the sample's shader and cloth folders as test content, then loads the kit materials and
 * two base shaders from it by path. The materials are checked for their shader's name, a property
 * they need and whether the shader is supported.
 */
#include "platform/engine/render/material.h"
#include "resources/res_manager.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// The sample's kit materials, loaded by their paths from bundles of its own files.
TEST(KitMaterials, LoadWithTheSamplesClothShaders) {
    const std::filesystem::path sample = QX_SOURCE_DIR "/sample";
    ContentFiles files;
    // Paths are kept relative to the sample, so that bundled/Game/ClothMaker/x is later loaded as
    // Assets/QuarrixRes/Game/ClothMaker/x. The shader folder is packed as well because the
    // materials draw with shaders of the sample.
    for (const char* folder : {"bundled/Common/Shaders/Models", "bundled/Game/ClothMaker"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sample / folder))
            if (entry.is_regular_file())
                files.emplace_back(entry.path().lexically_relative(sample), ReadFile(entry));
    UseContent(files);

    for (const char* name :
         {"Cloth_NormalTime", "Cloth_NormalTime_LongSleeve", "Cloth_DeadBallTime", "Cloth_DeadBallTime_LongSleeve"}) {
        const auto kit =
            ResManager::LoadRes<Material>(std::string("Assets/QuarrixRes/Game/ClothMaker/Materials/") + name + ".mat");
        // A null material ends the test here, before the lines below would use it.
        ASSERT_TRUE(kit) << name;
        EXPECT_EQ(kit->shaderName(), "Custom/Role/KitCloth") << name;
        EXPECT_TRUE(kit->HasProperty("_NameNumTex")) << name;
        EXPECT_TRUE(kit->shader()->isSupported()) << name;
    }
    // These two are loaded directly as shaders, not through a material.
    for (const char* name : {"MaskClothBase", "PaintClothBase"}) {
        const auto cloth = ResManager::LoadRes<Shader>(std::string("Assets/QuarrixRes/Common/Shaders/Models/Role/") +
                                                       name + ".shader");
        ASSERT_TRUE(cloth) << name;
        EXPECT_TRUE(cloth->isSupported()) << name;
    }
}

}
}
