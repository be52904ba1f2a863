-- Takes the simulation's records once a frame, as they arrive, and stops the simulation at its last key frame.
local DataProvider = CS.CoreGame.DataProvider
local Controller = CS.CoreGame.CoreGameController
local GameOver = CS.CoreGame.Entity.MatchEventType.GameOver

local Match = {}

function Match:start()
    self.ballFrames = 0
end

function Match:update()
    while DataProvider.ballFrameQueue:TryDequeue() do
        self.ballFrames = self.ballFrames + 1
    end
    local hasFrame, frame = DataProvider.matchKeyFrameQueue:TryDequeue()
    while hasFrame do
        print(("%s at %.1f s, after %d ball frames. Score: %d."):format(
            tostring(frame.MatchEvent), frame.Time, self.ballFrames, frame.MatchInfo.PlayerScore))
        if frame.MatchEvent == GameOver then
            Controller.Stop()
            self.isLeaving = true
        end
        hasFrame, frame = DataProvider.matchKeyFrameQueue:TryDequeue()
    end
    self.___ex.progress.text = ("%d ball frames"):format(self.ballFrames)
    -- The next match cannot start until this one's worker has ended.
    if self.isLeaving and not Controller.IsAlive() then
        self.isLeaving = false
        print("The match has ended.")
    end
end

function Match:_onDestroy()
end

return Match
