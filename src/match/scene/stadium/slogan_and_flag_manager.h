#pragma once

#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture2d.h"

namespace qx::CoreGame::UI::Models {
class Team;
}

namespace qx {

/// What a side's banner shows: its two kit colours, its number colour, its badge and some of its athletes' names.
class REFLECT SloganInfo final : public Object {
public:
    explicit SloganInfo(const Ref<CoreGame::UI::Models::Team>& team);

    Engine::Color maskRedChannel;
    /// The red channel again for a kit whose CheckChanel is 1.
    Engine::Color maskGreenChannel;
    Engine::Color backNumColor;
    Ref<Engine::Sprite> logo;
    std::string gkName;
    std::string milimaryMostName;
    /// Empty without a captain on the field.
    std::string captainName;
    std::string forwardName;
    int forwardNum = 0;
    std::string middleName;
    int middleNum = 0;
    std::string guardName;
    std::string normalName;
};

/// The root of the slogan's template scene: its camera photographs the banner that the fields make up.
class REFLECT SloganGenerator final : public Engine::Behaviour {
public:
    static constexpr int Size = 512;
    static constexpr const char* TemplatePath = "Assets/QuarrixRes/Game/Models/Scene/Slogan/SloganGenerator.prefab";

    Ref<Engine::Camera> rendererCamera;
    /// Its material takes the kit colours as "_FirstColor" and "_SecondColor".
    Ref<Engine::UI::Image> baseTex;
    List<Ref<Engine::UI::Image>> badgeList = nullptr;
    Ref<Engine::UI::Text> gkName;
    Ref<Engine::UI::Text> normalName;
    Ref<Engine::UI::Text> normalName1;
    Ref<Engine::UI::Text> milimaryMostName;
    Ref<Engine::UI::Text> guardName;
    Ref<Engine::UI::Text> captainName;
    Ref<Engine::UI::Text> forwardName;
    Ref<Engine::UI::Text> forwardName1;
    Ref<Engine::UI::Text> forwardName2;
    Ref<Engine::UI::Text> forwardNum;
    Ref<Engine::UI::Text> middleName;
    Ref<Engine::UI::Text> middleNum;
    Ref<Engine::UI::Text> chooseOneName;
    int width = 0;
    int height = 0;

    /// The banner of that side, rendered now from a copy of the template far from the pitch; none without the
    /// template or its generator.
    static Ref<Engine::Texture2D> GenerateSloganTex(const Ref<SloganInfo>& info);

    /// Puts the side's colours, badge and names into the template.
    HIDDEN void Fill(const SloganInfo& info);
    /// Photographs the banner into a new 512 by 512 texture.
    Ref<Engine::Texture2D> Render();
};

/// The stadium's slogan boards, flags and ground badges, dressed in the home side's colours when it begins. Its
/// component registers itself when it wakes. Main thread only.
class REFLECT SloganAndFlagManager final : public Engine::Behaviour {
public:
    Ref<Engine::SceneObject> flagGo;
    Ref<Engine::SceneObject> sloganGo;
    Ref<Engine::SceneObject> dynamicSloganGo;
    List<Ref<Engine::Renderer>> flagRenderers = nullptr;
    Ref<Engine::Renderer> staticSloganRenderer;
    Ref<Engine::Renderer> dynamicSloganRenderer;
    Ref<Engine::Renderer> playerBadgeRenderer;
    Ref<Engine::Renderer> opponentBadgeRenderer;
    Ref<Engine::SceneObject> playerBadgeGo;
    Ref<Engine::SceneObject> opponentBadgeGo;

    PROPERTY bool isSupportSlogan() const { return supportsSlogan; }
    PROPERTY bool isSupportBadge() const { return supportsBadge; }

    /// The component that woke last; it may have been destroyed since, so callers test it.
    static Ref<SloganAndFlagManager> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<SloganAndFlagManager> instance() { return GetInstance(); }

    /// Shows the dynamic slogan board exactly when the stadium has slogans and `show`.
    void ShowDynamicSlogan(bool show);
    /// Shows both ground badges exactly when the stadium has badges and `show`.
    void ShowDynamicBadge(bool show);

private:
    void Awake() override;
    void Start() override;
    void DressBadges();
    void DressSlogans();

    bool supportsSlogan = false;
    bool supportsBadge = false;
};

}
