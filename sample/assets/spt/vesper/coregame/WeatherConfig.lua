-- The look of each weather. One that is not listed looks like SummerSunny.
return {
    SummerSunny = {
        LightRotation = {50, -30, 0},
        LightColor = {1, 0.97, 0.9},
        LightIntensity = 1.1,
        ShadowIntensity = 0.6,
        BloomThreshhold = 0.8,
        BloomIntensity = 0.3,
        FogEnable = false,
        ShowLightBeam = false,
    },
}
