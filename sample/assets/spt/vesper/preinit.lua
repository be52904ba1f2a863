-- Runs as soon as the menus' Lua world exists: before scripts are updated and before any asset can be loaded.

-- The client keeps its version table in here.
exports = {}

behaviour = {}

-- How the instance table of a script-bound component finds its module's functions.
function behaviour.getmt(module)
    return function(_, key)
        return module[key]
    end
end

-- Turns the error of an event handler into text.
function dump(problem)
    return tostring(problem)
end
