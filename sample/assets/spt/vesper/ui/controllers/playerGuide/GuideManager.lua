local GuideManager = {}

-- The client calls this when a training stage is completed.
function GuideManager.Show()
    print("Stage complete.")
end

return GuideManager
