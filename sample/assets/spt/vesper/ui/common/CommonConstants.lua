return { UISoundVolume = 0.8 }
