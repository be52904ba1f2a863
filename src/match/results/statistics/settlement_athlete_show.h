#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx {
class CardModelUIPlayerBuilder;
}

namespace qx::CoreGame::UI::Views {

/// The best-player card's model, filmed into a temporary render texture.
class REFLECT PATCHED SettlementAthleteShow final : public Engine::Behaviour {
public:
    static constexpr const char* RenderTextureName = "SettlementSystem RenderTexture";

    Ref<Engine::UI::RawImage> rawImg;
    int width = 256;
    int height = 256;
    Ref<Engine::Camera> renderCamera;
    Ref<CardModelUIPlayerBuilder> playerBuilder;
    Ref<Engine::SkinnedMeshRenderer> skinMeshRenderer;

    /// No athlete gives the model-only showcase athlete.
    void InitView(const Ref<Models::Athlete>& athlete);
    /// Dresses the model in the kit of the user's slot-6 dead-ball model, when there is one.
    void ReplaceShirtCloth();

private:
    void Start() override;
    void OnDestroy() override;

    Ref<Engine::RenderTexture> renderTexture;
};

}
