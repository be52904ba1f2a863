#!/usr/bin/python3
"""Checks that each layer includes only those below it, and that Lua's headers stay in the folders that bind it."""
import pathlib
import re
import sys

LAYERS = [
    ["platform/runtime"],
    ["platform/engine"],
    ["platform/android"],
    ["platform/lua"],
    ["foundation"],
    ["net"],
    ["script"],
    ["app/binding", "app/events", "app/components"],
    ["resources"],
    ["ui"],
    ["match"],
    ["social"],
    ["app/startup"],
]
LUA_HEADER = re.compile(r"(platform/lua/lua_api|lua|lauxlib|lualib)\.h(pp)?$")
LUA_USERS = ("platform/lua/", "script/", "app/binding/", "app/events/", "match/host/")
PRESENTATION = tuple(f"match/{name}/" for name in ("animation", "cutscenes", "scene", "manual", "hud", "results"))


def layer_of(path):
    return next((i for i, folders in enumerate(LAYERS) if path.startswith(tuple(f + "/" for f in folders))), None)


def complaint(path, included):
    if layer_of(path) is None:
        return "lies in no layer"
    if (layer_of(included) or 0) > layer_of(path):
        return f"includes {included}, of a higher layer"
    if LUA_HEADER.match(included) and not path.startswith(LUA_USERS):
        return f"includes {included}, outside the folders that bind Lua"
    if path.startswith("match/models/") and included.startswith(PRESENTATION):
        return f"includes {included}, of the presentation"
    return None


def main():
    source = pathlib.Path(__file__).resolve().parent.parent / "src"
    complaints = [
        f"src/{path}: {text}"
        for file in sorted([*source.rglob("*.h"), *source.rglob("*.cpp")])
        for path in [file.relative_to(source).as_posix()]
        for included in re.findall(r'(?m)^#include ["<](.+?)[">]', file.read_text())
        if (text := complaint(path, included))
    ]
    sys.exit("\n".join(complaints) or None)


main()
