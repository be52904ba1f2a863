-- A commentary page over the match: one line of the commentator's and a button that closes it. The interface opens
-- it through "InitView"; closing destroys the page and then calls what the interface asked to be called. The sample
-- has no recorded lines, so the audio name is kept and nothing is played, and the line shows at once.
local CommentaryPage = require("ui.common.Screen").extend()

function CommentaryPage:InitView(showGuideOnClose, text, audioName, closeCallback, disableTypewriter)
    self.showGuideOnClose, self.audioName, self.closeCallback = showGuideOnClose, audioName, closeCallback
    self.___ex.dialog.text = text or ""
    self.___ex.close.onClick:AddListener(function()
        self:Close()
    end)
end

function CommentaryPage:Close()
    if self.closed then
        return
    end
    self.closed = true
    CS.UISoundManager.Play("Click.wav")
    CS.Engine.EngineObject.Destroy(self.___cs.sceneObject)
    if self.closeCallback then
        self.closeCallback()
    end
end

return CommentaryPage
