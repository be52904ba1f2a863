-- The simulation. It runs on the match worker, in a Lua world of its own, where the client's types are under clr.
local Entity = clr.CoreGame.Entity
local DataProvider = clr.CoreGame.DataProvider

function dump(problem)
    return tostring(problem)
end

-- Builds one key frame with the records' builder, and hands it to the menus' side. Its MatchInfo is required.
local function keyFrame(time, event, playerScore)
    local builder = DataProvider.builder
    builder.Clear()
    Entity.MatchInfo.StartMatchInfo(builder)
    Entity.MatchInfo.AddPlayerScore(builder, playerScore)
    local info = Entity.MatchInfo.EndMatchInfo(builder)
    local eventType = Entity.MatchEventType[event]
    builder.Finish(Entity.MatchKeyFrame.CreateMatchKeyFrame(builder, time, eventType, info, 0, false, 0))
    local bytes = clr.FlatBuffers.ByteBuffer(clr.array(builder.SizedByteArray()))
    DataProvider.MatchEnqueue(Entity.MatchKeyFrame.GetRootAsMatchKeyFrame(bytes))
end

matchManager = {}

function matchManager:main()
    local input = json.decode(clr.EmulatorInput.GetInstance().GetInitializerJson())
    print("The simulation plays " .. input.player.teamName .. " against " .. input.opponent.teamName .. ".")
    keyFrame(0, "TimedKickOff", 0)
    -- The ball rolls along the halfway line for three seconds, owned by the first slot.
    for step = 1, 30 do
        local time = step * 0.1
        FuncBallFrameEnqueue(time, { x = step, y = 0 }, 0, "Dribble", 0, 0, 0, false)
        FuncSetLatestTime(time)
    end
    keyFrame(3, "GameOver", 1)
    -- Returning would drop the records that the menus' side has not taken yet.
    while not clr.CoreGame.CoreGameController.NeedToStop() do
        DataProvider.Wait()
    end
end
