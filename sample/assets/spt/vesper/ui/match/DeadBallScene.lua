-- The dead-ball director of the match scene: its camera, ball, card, flag and board rigs and the 25 figures that
-- play its scenes ("player1" to "opponent11" and the three officials), out of sight until a scene places them. The
-- rigs are made of the sample's generated controllers; each animates transforms below its "Pivot".
local ResManager = CS.Quarrix.VantelFramework.ResManager
local SceneObject = CS.Engine.SceneObject
local Vector3 = CS.Engine.Vector3
local FigureShadow = require("ui.match.FigureShadow")

local models = "Assets/QuarrixRes/Game/Models/"
local rigs = models .. "DeadBallTime/"
local deadBallController = CS.MatchAnimatorCtrl.MatchAnimatorCtrlType.DeadBallTimePlayerAC
local outOfSight = Vector3(0, -100, 0)

local DeadBallScene = {}

local function child(parent, name)
    local object = SceneObject(name)
    object.transform:SetParent(parent, false)
    return object.transform
end

-- A rig with an animator, its Pivot upright again under the director's (270, yaw, 0), and the animated parts.
local function rig(kind, class, parts)
    local object = SceneObject("DeadBallTime" .. kind)
    local animator = object:AddComponent(typeof(CS.Engine.Animator))
    animator.runtimeAnimatorController = ResManager.LoadRes(rigs .. kind .. "/DeadBallTime" .. kind .. ".controller",
        typeof(CS.Engine.RuntimeAnimatorController))
    local pivot = child(object.transform, "Pivot")
    pivot.localEulerAngles = Vector3(90, 0, 0)
    local found = {}
    for _, name in ipairs(parts) do
        found[name] = child(pivot, name)
    end
    return object:AddComponent(typeof(class)), found
end

-- The match camera is moved through its container; one is made around it when the scene gives it none.
local function cameraContainer(camera)
    local parent = camera.transform.parent
    if parent then
        return parent
    end
    local container = SceneObject("CameraContainer").transform
    container.position = camera.transform.position
    container.rotation = camera.transform.rotation
    camera.transform:SetParent(container, true)
    return container
end

local function figure(name, path)
    local model = CS.Engine.EngineObject.Instantiate(ResManager.LoadRes(path, typeof(SceneObject)))
    model.name = name
    model.transform.position = outOfSight
    -- Out of sight until a scene places it, a figure need not be posed: its scenes make it animate while they play.
    model:AddComponent(typeof(CS.Engine.Animator)).cullingMode = CS.Engine.AnimatorCullingMode.CullUpdateTransforms
    local animator = model:AddComponent(typeof(CS.MatchAnimator))
    animator.ControllerPath = deadBallController
    model:AddComponent(typeof(CS.DeadBallTimeCharacterCtrl))
    FigureShadow.shade(model, false)
    return model
end

function DeadBallScene.build(ball)
    local director = SceneObject("DeadBallTimeManager"):AddComponent(typeof(CS.DeadBallTimeManager))
    director.ControllerPath = deadBallController
    local camera, cameraParts = rig("Camera", CS.DeadBallTimeCameraCtrl, {"dummy_camera", "dummy_target"})
    camera.dummy_camera, camera.dummy_target = cameraParts.dummy_camera, cameraParts.dummy_target
    local ballRig, ballParts = rig("Ball", CS.DeadBallTimeBallCtrl, {"bone_ball"})
    ballRig.bone_ball, ballRig.ball = ballParts.bone_ball, ball and ball.transform
    director.cameraCtrl, director.ballCtrl = camera, ballRig
    director.cardCtrl = rig("Card", CS.DeadBallTimeObjectCtrl, {"prop"})
    director.flagCtrl = rig("Flag", CS.DeadBallTimeObjectCtrl, {"prop"})
    director.boardCtrl = rig("Board", CS.DeadBallTimeObjectCtrl, {"prop"})
    -- By slot, for the player manager to dress.
    local builders = {}
    for number = 1, 11 do
        for side, name in ipairs({"player", "opponent"}) do
            local model = figure(name .. number, models .. "Players/Athlete/Athlete.glb")
            builders[number + (side - 1) * 11] = model:AddComponent(typeof(CS.DeadBallTimePlayerBuilder))
        end
    end
    for _, name in ipairs({"Referee1", "Referee2", "Referee4"}) do
        figure(name, models .. "Players/Referee/Referee.glb")
    end
    return director, builders
end

-- The scene's camera comes later than the pitch, so the rig takes it when the scene has started.
function DeadBallScene.attachCamera(director)
    local main = CS.Engine.Camera.main
    if director and main then
        director.cameraCtrl.cameraContainer, director.cameraCtrl.mainCamera = cameraContainer(main), main
    end
end

return DeadBallScene
