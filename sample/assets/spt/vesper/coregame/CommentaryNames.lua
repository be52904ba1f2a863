-- The clips that say each athlete's name, by his base card id: excitedly and calmly.
local names = {
    "Dravimor", "Askel", "Brunmar", "Corvik", "Delvaro", "Eskian", "Falmor", "Grenvik", "Holvar", "Istrel", "Jorvane",
    "Kelmor", "Lunvik", "Morsk", "Nalvor", "Orsik", "Pelmar", "Quenvar", "Rusvik", "Selmor", "Tarnek", "Ulvar", "Vesmik",
    "Wendrel", "Xandor", "Yorvik", "Zelmar", "Ambrek",
}

local clips = {}
for _, name in ipairs(names) do
    clips[name] = {passion = {"Name_" .. name .. "_Passion"}, normal = {"Name_" .. name}}
end
return clips
