local segment = {}

function segment.new(s, e)
    return {s = {x = s.x, y = s.y}, e = {x = e.x, y = e.y}}
end

return segment
