-- Builds the match scene's pitch when it wakes: the stadium, the 22 athletes, the referee and the ball, from the
-- sample's models. A scene file names no model, so the athletes are made here, before the hub wakes.
local ResManager = CS.Quarrix.VantelFramework.ResManager
local SceneObject = CS.Engine.SceneObject
local Vector3 = CS.Engine.Vector3
local FigureShadow = require("ui.match.FigureShadow")

local models = "Assets/QuarrixRes/Game/Models/"
local controller = models .. "Players/predict_and_run_d_ac.controller"

-- Where slots 0 to 10 line up for the kick-off, as pitch x and y; the opponents mirror them.
local lineUp = {
    {0, -50}, {0, -3}, {12, -4}, {-24, -14}, {-8, -16}, {8, -16}, {24, -14}, {-24, -34}, {-8, -36}, {8, -36},
    {24, -34},
}

local Pitch = {}

local function place(name, path, position, yaw)
    local model = CS.Engine.EngineObject.Instantiate(ResManager.LoadRes(path, typeof(SceneObject)))
    model.name = name
    model.transform.position = position
    model.transform.eulerAngles = Vector3(0, yaw or 0, 0)
    return model
end

local function athlete(name, slot)
    local sign, spot = slot < 11 and 1 or -1, lineUp[slot % 11 + 1]
    local figure = place(name, models .. "Players/Athlete/Athlete.glb", Vector3(spot[1] * sign, 0, spot[2] * sign),
        sign > 0 and 0 or 180)
    local animator = figure:AddComponent(typeof(CS.Engine.Animator))
    animator.runtimeAnimatorController = ResManager.LoadRes(controller, typeof(CS.Engine.RuntimeAnimatorController))
    -- The executor plays the records through the facade beside the animator; without it nothing is played.
    figure:AddComponent(typeof(CS.MatchAnimator))
    figure:AddComponent(typeof(CS.PlayerActionExecutor))
    figure:AddComponent(typeof(CS.PlayerUpperBodyExecutor))
    -- What a finger on the athlete meets: the drawn save starts on the keeper.
    figure.layer = CS.Engine.LayerMask.NameToLayer("Player")
    local body = figure:AddComponent(typeof(CS.Engine.CapsuleCollider))
    body.center, body.radius, body.height = Vector3(0, 0.9, 0), 0.45, 1.8
    FigureShadow.shade(figure, true)
    return figure
end

-- The player manager dresses every figure in its athlete and kit when it starts.
local function dress(normal, deadBall, referees)
    local manager = SceneObject("PlayerManager"):AddComponent(typeof(CS.PlayerManager))
    manager.normalTimeAthletes, manager.deadBallTimeAthletes, manager.referees = normal, deadBall, referees
end

function Pitch:ctor()
    local stadium = place("Stadium", models .. "Scene/Stadium/Stadium.glb", Vector3.zero)
    local normal = {}
    for number = 1, 11 do
        normal[number] = athlete("player" .. number, number - 1):AddComponent(typeof(CS.NormalTimePlayerBuilder))
        normal[number + 11] = athlete("opponent" .. number, number + 10):AddComponent(typeof(CS.NormalTimePlayerBuilder))
    end
    local ball = place("Ball", models .. "Ball/Ball.glb", Vector3(0, 0.11, 0))
    -- A drawn shot starts on the ball; its collider is a little larger than the ball, for a finger.
    ball.tag, ball.layer = "Ball", CS.Engine.LayerMask.NameToLayer("Ball")
    ball:AddComponent(typeof(CS.Engine.SphereCollider)).radius = 0.5
    ball:AddComponent(typeof(CS.BallActionExecutor))
    FigureShadow.shadeBall(ball)
    -- The cut-scenes' figures are dressed like the athletes they stand for.
    local deadBall
    self.deadBall, deadBall = require("ui.match.DeadBallScene").build(ball)
    local referee = place("Referee", models .. "Players/Referee/Referee.glb", Vector3(6, 0, 4), 200)
    referee.tag = "Referee"
    FigureShadow.shade(referee, false)
    dress(normal, deadBall, {referee:AddComponent(typeof(CS.DeadBallTimePlayerBuilder))})
    local night = CS.NightShadowManager.GetInstance()
    if night then
        night.ballRenderer = ball.transform:Find("shadow"):GetComponent(typeof(CS.Engine.Renderer))
    end
    require("ui.match.Stadium").dress(stadium, ball)
end

function Pitch:start()
    require("ui.match.DeadBallScene").attachCamera(self.deadBall)
end

function Pitch:_onDestroy()
end

return Pitch
