-- How alike two kit colours may be, from 0 (black and white) to 1 (the same).
return {ClosedColorThreshold = 0.9, ClosedColorStrictThreshold = 0.9}
