-- Runs as soon as the menus' Lua world exists, before any asset can be loaded.
behaviour = {}

-- Gives the instances of a script-bound component their module's functions.
function behaviour.getmt(module)
    return function(_, key)
        return module[key]
    end
end
