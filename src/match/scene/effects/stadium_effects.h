#pragma once

#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// An advertising board of the match stadium: a sheet of adverts in two columns, one shown at a time and changed
/// every `adSwitchInterval` seconds, with a light stripe moving over it. The board's material is a copy of its own.
class REFLECT AdEffect : public Engine::Behaviour {
public:
    static constexpr const char* MaterialPath = "Assets/QuarrixRes/Game/Models/Scene/Ads/Kxw_Billboard_01.mat";

    /// Adverts on the sheet.
    int cellAmount = 1;
    /// Adverts in each of the sheet's two columns.
    int rowAmount = 1;
    float adSwitchInterval = 5;
    float stripeMoveSpeed = 1;

    PROPERTY Ref<Engine::Material> material() const { return boardMaterial; }
    PROPERTY int adIndex() const { return currentAd; }

    /// The sheet's column and the row's share of its height for an advert.
    static Engine::Vector2 CellOf(int adIndex, int rowAmount);

protected:
    /// Sets the sheet's layout on the copy and puts it on the board's renderer.
    void UseMaterial(const Ref<Engine::Material>& copy);
    void Update() override;

    Ref<Engine::Material> boardMaterial;
    int currentAd = 0;
    /// Seconds left until the next advert.
    float lastAdSwitchTime = 0;
    /// Seconds since the last advert change.
    float stripeMoveTime = 0;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void MakeMaterial();

    bool hasStarted = false;
};

/// The same, on a board that brings its own material.
class REFLECT MyClubAdEffect final : public AdEffect {
private:
    void Awake() override;
    void Start() override;
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override;
};

/// Turns the scene's sky once every `totalTime` seconds, through a copy of its material.
class REFLECT SkyboxRot final : public Engine::Behaviour {
public:
    float totalTime = 120;

    PROPERTY Ref<Engine::Material> material() const { return sky; }

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Ref<Engine::Material> sky;
    float currTime = 0;
};

/// A light flare that keeps facing the match camera, rolling with the angle at which the camera sees it.
class REFLECT LightRotation final : public Engine::Behaviour {
public:
    float rotationSpeed = 1;
    Ref<Engine::Camera> mainCamera;

private:
    void Start() override;
    void Update() override;
};

/// The sizes of the light beams' cones.
class REFLECT LightbeamSettings final : public Engine::DataAsset {
public:
    float RadiusTop = 1;
    float RadiusBottom = 5;
    float Length = 10;
    /// Around the cone and along it.
    int Subdivisions = 25;
    int SubdivisionsHeight = 6;
};

/// Shrinks the interface particle effects below it on screens narrower than the interface's reference shape.
class REFLECT KeepParticleSystemSameSize final : public Engine::Behaviour {
public:
    /// Reference height times screen width over reference width times screen height; 1 without a scaler.
    static float Ratio(Engine::Vector2 reference, float screenWidth, float screenHeight);

private:
    void Start() override;
};

}
