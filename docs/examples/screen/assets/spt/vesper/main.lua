-- Runs once the scripts and resources are up to date.
CS.Quarrix.VantelFramework.ResManager.LoadScene("Assets/QuarrixRes/Hello/Hello.vantel")
