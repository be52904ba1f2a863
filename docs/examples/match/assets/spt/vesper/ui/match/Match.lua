-- Takes the simulation's records once a frame, as they arrive, and stops the simulation at its last key frame.
local DataProvider = CS.CoreGame.DataProvider
local Controller = CS.CoreGame.CoreGameController
local GameOver = CS.CoreGame.Entity.MatchEventType.GameOver

local Match = {}

function Match:start()
    self.ballFrames = 0
end

function Match:update()
    -- The key frames first: each ball frame that the simulation sent before them is then in its queue too.
    local keyFrames = {}
    local hasFrame, frame = DataProvider.matchKeyFrameQueue:TryDequeue()
    while hasFrame do
        keyFrames[#keyFrames + 1] = frame
        hasFrame, frame = DataProvider.matchKeyFrameQueue:TryDequeue()
    end
    while DataProvider.ballFrameQueue:TryDequeue() do
        self.ballFrames = self.ballFrames + 1
    end
    for _, keyFrame in ipairs(keyFrames) do
        print(("%s at %.1f s, after %d ball frames. Score: %d."):format(
            tostring(keyFrame.MatchEvent), keyFrame.Time, self.ballFrames, keyFrame.MatchInfo.PlayerScore))
        if keyFrame.MatchEvent == GameOver then
            Controller.Stop()
            self.isLeaving = true
        end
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
