-- One scripted attack, from the kick-off to a goal. Add moves here to extend it.
local Match = require("vesper.coregame.Match")
local Records = require("vesper.coregame.Records")

local Passage = {}

local striker, winger, marker = 1, 2, 19

local function kickOff(match)
    for _, side in ipairs({"Player", "Opponent"}) do
        Records.team(side, match.time, false)
        Records.coachSkill(side, match.time, "Pressing", 0)
    end
    Records.notice(match.time, false, 0)
    Records.questProgress(match.time, {})
    clr.CoreGame.DataProvider.DeployedEventEnqueue(match.time)
    match:play(0.1)
    match:event("TimedKickOff")
    match:play(0.4)
    match:event("NormalPlayOn")
end

local function attack(match)
    match:pass(winger, 0.8)
    match:run(winger, 16, 24)
    match:run(striker, 2, 36)
    match:run(marker, 4, 40)
    local onfieldId = winger + 1
    FuncAthleteSkillEnqueue(match.time, onfieldId, "D01", 0, 0, 0)
    FuncAthleteBuffEnqueue(1, match.time, match.athleteIds[onfieldId], onfieldId, 0.1, 0, "D01", "", 0)
    match:play(4.5)
    FuncAthleteBuffEnqueue(1, match.time, match.athleteIds[onfieldId], onfieldId, 0.1, 1, "D01", "", 0)
    FuncAthleteEffectEnqueue(match.time, marker, 0, 0, 0, 0.2, 0.1, 0, 0)
    match:pass(striker, 1.7)
    match:play(0.2)
end

local function finish(match, isAuto)
    local target = {x = -2.5, y = 55}
    if not isAuto then
        local answer = match:ask({isShootEnabled = true, manualOperateTimes = 1, maxManualOperateTimes = 1})
        if answer.GetIsTouchShoot() then
            target.x = math.max(-3.4, math.min(3.4, answer.GetShootTargetPositionX()))
        end
    end
    match:score(target, 0.8)
    match.stage = "GameOver"
    match:event("GameOver")
    match:step()
end

function Passage.play(initializer)
    local match = Match.new(initializer)
    kickOff(match)
    attack(match)
    finish(match, initializer.baseInfo.isAuto == 1)
end

return Passage
