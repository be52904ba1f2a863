-- By situation and effect, such as DeadBall = {Bloom = {high = true, middle = false, low = false}}.
return {}
