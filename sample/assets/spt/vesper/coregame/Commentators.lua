-- The sample's one commentator. Its clips lie in Commentary/Sample/ and are spoken by the sample's art
-- (sample/art/sounds.py); its column in the scene table is "Marbel", with the same clips for accelerated matches.
return {
    Marbel = {
        CommentaryPlayerName = "coregame.CommentaryNames",
        CommentaryFillIn = "coregame.CommentaryFillIn",
        Has2px = 1,
        CommentarySceneTab = "Marbel",
        CommentarySubPath = "Sample/",
    },
}
