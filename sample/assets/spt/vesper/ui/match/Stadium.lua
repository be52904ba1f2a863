-- Dresses the stadium that the pitch has placed: the banners, the water and the flares of the sample's model, moving
-- boards, and the managers of the weather, the nets and the slogans, each set up before it wakes.
local ResManager = CS.Quarrix.VantelFramework.ResManager
local SceneObject = CS.Engine.SceneObject
local Renderer = typeof(CS.Engine.Renderer)

local models = "Assets/QuarrixRes/Game/Models/"

local Stadium = {}

local function child(object, name)
    local found = object.transform:Find(name)
    return found and found.sceneObject
end

local function renderer(object, name)
    local part = name and child(object, name) or object
    return part and part:GetComponent(Renderer)
end

-- A component on an object of its own, set up while that is hidden so that it wakes with its fields in place.
local function manager(name, kind, setUp)
    local holder = SceneObject(name)
    holder:SetActive(false)
    local component = holder:AddComponent(typeof(kind))
    setUp(component)
    holder:SetActive(true)
    return component
end

local function nets(stadium, ball)
    local cloths, skins = {}, {}
    -- What the nets give way to: a sphere of the ball's own size, inside the larger one that a finger picks.
    local push = ball:AddComponent(typeof(CS.Engine.SphereCollider))
    push.radius = 0.11
    for index = 1, 2 do
        local net = child(stadium, "goalNet" .. index)
        local cloth = net:AddComponent(typeof(CS.Engine.Cloth))
        cloth.damping = 0.2
        cloth.sphereColliders = { push }
        cloths[index], skins[index] = cloth, net:GetComponent(typeof(CS.Engine.SkinnedMeshRenderer))
    end
    return cloths, skins
end

function Stadium.dress(stadium, ball)
    local banners = CS.Engine.EngineObject.Instantiate(ResManager.LoadRes(models .. "Scene/Stadium/Banners.glb",
        typeof(SceneObject)))
    banners.name = "Banners"
    local water = child(banners, "water")
    water.layer = 4
    -- A channel of its own place, not a sheet under the camera. Its reflection leaves out the layer "Shadow" (11),
    -- whose flattened figures only the projected shadow's camera draws.
    local surface = water:AddComponent(typeof(CS.Water))
    surface.keepUnderCamera = false
    surface.highReflectionMask, surface.mediumReflectionMask = -2049, -2049
    local flares = child(banners, "flares").transform
    for index = 0, flares.childCount - 1 do
        flares:GetChild(index).sceneObject:AddComponent(typeof(CS.LightRotation)).rotationSpeed = 0.3
    end
    -- The pitch, the water and the slogan painted on the grass take the shadows of the goals, the boards and the
    -- stands but throw none: nothing that is seen lies below them. As a caster the pitch would cover the whole
    -- shadow map.
    for _, ground in ipairs({ renderer(stadium, "pitch"), renderer(water), renderer(banners, "dynamicSlogan") }) do
        ground.shadowCastingMode = CS.Engine.ShadowCastingMode.Off
    end
    local ads = child(stadium, "adBoards"):AddComponent(typeof(CS.AdEffect))
    ads.cellAmount, ads.rowAmount, ads.adSwitchInterval, ads.stripeMoveSpeed = 4, 2, 6, 1

    local flagsObject = child(banners, "flags")
    local flags = {}
    for index = 0, flagsObject.transform.childCount - 1 do
        flags[#flags + 1] = flagsObject.transform:GetChild(index).sceneObject:GetComponent(Renderer)
    end
    local cloths, skins = nets(stadium, ball)
    local light = SceneObject.Find("DirectionalLight")
    local effects, lightMaps = SceneObject("StadiumEffects"), SceneObject("LightMaps")
    -- The match camera's post-processing: the weather sets its bloom, the screen effects switch its passes.
    local camera = SceneObject.Find("MainCamera")
    local postProcessing = camera and camera:AddComponent(typeof(CS.Engine.Bloom))
    if postProcessing then
        postProcessing.enabled = false
        manager("ScreenEffectManager", CS.ScreenEffectManager, function(m)
            m.fastMobileBloom = postProcessing
        end)
    end
    manager("StadiumManager", CS.StadiumManager, function(m)
        m.bloomScript = postProcessing
        m.mainLight = light and light:GetComponent(typeof(CS.Engine.Light))
        m.pitchRender = child(stadium, "pitch"):GetComponent(typeof(CS.Engine.MeshRenderer))
        m.lightMapRoot, m.effectTransformRoot = lightMaps.transform, effects.transform
        m.ballRenderer = renderer(ball, "ball")
        m.flagRenderers = flags
        m.ownDynamicSloganRenderer = renderer(banners, "dynamicSlogan")
        m.goalNet1, m.goalNet2 = cloths[1], cloths[2]
        m.goalNet1SkinMesh, m.goalNet2SkinMesh = skins[1], skins[2]
    end)
    manager("SloganAndFlagManager", CS.SloganAndFlagManager, function(m)
        m.flagGo = flagsObject
        m.flagRenderers = flags
        m.sloganGo, m.staticSloganRenderer = child(banners, "staticSlogan"), renderer(banners, "staticSlogan")
        m.dynamicSloganGo, m.dynamicSloganRenderer = child(banners, "dynamicSlogan"), renderer(banners, "dynamicSlogan")
        m.playerBadgeGo, m.playerBadgeRenderer = child(banners, "playerBadge"), renderer(banners, "playerBadge")
        m.opponentBadgeGo, m.opponentBadgeRenderer = child(banners, "opponentBadge"), renderer(banners, "opponentBadge")
        -- Hidden until the stadium shows them.
        flagsObject:SetActive(false)
        m.sloganGo:SetActive(false)
        m.playerBadgeGo:SetActive(false)
        m.opponentBadgeGo:SetActive(false)
    end)
end

return Stadium
