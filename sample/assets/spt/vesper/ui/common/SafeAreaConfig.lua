-- By the device model's name in lower case: the screen's long side, its short side and the notch's depth, in pixels.
return { AndroidModelConfig = {} }
