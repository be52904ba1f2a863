#pragma once

#include "resources/res_manager.h"
#include "support/resources_content.h"
#include "toolkit_fixture.h"

namespace qx::Engine::UI {

/// Runs on a package of the sample's materials and shaders, and a few pictures. From left to right:
/// "Kit" is red, with a companion that is clear and then opaque; "Plain" is green; "Fade" is opaque and then clear;
/// and "Sheet" is a packed sprite, clear and then blue, from the right half of its texture.
class ContentFixture : public ToolkitFixture {
protected:
    ContentFixture() {
        Testing::ContentFiles files{
            {"bundled/Art/Kit.png", Png({Color::red(), Color::red()})},
            {"bundled/Art/Kit_Alpha.png", Png({Color::black(), Color::white()})},
            {"bundled/Art/Plain.png", Png({Color::green()})},
            {"bundled/Art/Fade.png", Png({Color::white(), Color::clear()})},
            {"bundled/Art/Sheet.png", Png({Color::red(), Color::red(), Color::clear(), Color::blue()})},
            {"bundled/Art/Sheet.png.meta", R"({"sprites": [{"name": "badge?1", "rect": [2, 0, 2, 1]}]})"},
        };
        const std::filesystem::path sample = QX_SOURCE_DIR "/sample";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sample / "bundled/Common"))
            if (entry.is_regular_file())
                files.emplace_back(entry.path().lexically_relative(sample), Testing::ReadFile(entry));
        Testing::UseContent(files);
    }

    static std::string Art(const std::string& name) { return "Assets/QuarrixRes/Art/" + name + ".png"; }
    static std::string Png(const Array<Color>& pixels) { return std::string(ViewOf(Stripes(pixels)->EncodeToPNG())); }
    /// The colours near both ends of `area`.
    static std::string Ends() { return ColorsAt({{30, 50}, {70, 50}}); }

    /// Adds a component, and sets it up before it wakes.
    template <class T, class SetUp>
    static Ref<T> Attach(const Ref<Component>& host, SetUp setUp) {
        host->sceneObject()->SetActive(false);
        const Ref<T> component = host->sceneObject()->AddComponent<T>();
        setUp(*component);
        host->sceneObject()->SetActive(true);
        return component;
    }

    static constexpr Rect area{0, 0, 100, 100};
};

}
