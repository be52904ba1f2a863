#!/usr/bin/python3
"""Packs content folders into a package: the folder OUTPUT, and OUTPUT.zip beside it. See docs/content.md."""
import argparse
import collections
import io
import json
import pathlib
import shutil
import struct
import sys
import zipfile

ASSET_ROOT = "Assets/QuarrixRes/"
SCENE = ".vantel"
JSON_KINDS = (SCENE, ".prefab", ".asset", ".mat", ".mesh", ".anim", ".controller", ".overrideController")
MODEL_KINDS = (".glb",)
# The client reads these in place, so the package must not compress them.
STORED = (".ab", "/res/res", ".zip")


def read_files(sources, part):
    """The files below `part` of each source, by relative path. A later source wins."""
    return {
        file.relative_to(source / part).as_posix(): file.read_bytes()
        for source in sources
        for file in sorted((source / part).rglob("*"))
        if file.is_file()
    }


def zipped(files):
    """The same files always give the same bytes."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, content in sorted(files.items()):
            method = zipfile.ZIP_STORED if name.endswith(STORED) else zipfile.ZIP_DEFLATED
            archive.writestr(zipfile.ZipInfo(name), content, method)
    return buffer.getvalue()


def bundle_of(asset):
    """The file that ResManager.EncodeBundleName looks for."""
    relative = asset.removeprefix(ASSET_ROOT).removesuffix(".meta")
    if relative.endswith(SCENE):
        name = "s/res/" + relative.removesuffix(SCENE)
    else:
        name = "res/" + relative.rsplit("/", 1)[0]
    return name.lower().replace("/", "_") + ".ab"


def texts_in(value):
    if isinstance(value, dict):
        value = list(value.values())
    if isinstance(value, list):
        for item in value:
            yield from texts_in(item)
    elif isinstance(value, str):
        yield value


def kind_of(path, assets):
    """The extension that the file is read as: its own, or the one that its ".meta" gives under "as"."""
    meta = assets.get(path + ".meta")
    if meta is not None:
        try:
            given = json.loads(meta)
        except ValueError as error:
            sys.exit(f"{path}.meta: {error}")
        if isinstance(given, dict) and isinstance(given.get("as"), str):
            return given["as"]
    return "." + path.rsplit(".", 1)[-1] if "." in path.rsplit("/", 1)[-1] else ""


def glb_document(content):
    """The JSON chunk of a binary glTF model."""
    if len(content) < 20 or content[:4] != b"glTF":
        raise ValueError("not a binary glTF model")
    length, kind = struct.unpack_from("<II", content, 12)
    if kind != 0x4E4F534A or 20 + length > len(content):
        raise ValueError("no JSON chunk")
    return json.loads(content[20:20 + length])


def named_assets(path, content, kind):
    """The assets that a content file names; a model names them as its materials' names."""
    try:
        if kind in JSON_KINDS:
            document = json.loads(content)
        elif kind in MODEL_KINDS:
            document = [material.get("name", "") for material in glb_document(content).get("materials", [])]
        else:
            return []
        return [text for text in texts_in(document) if text.startswith(ASSET_ROOT)]
    except ValueError as error:
        sys.exit(f"{path}: {error}")


def bundle_files(assets):
    """The bundles, their manifest and the index that points to it, by their paths in the package."""
    bundles = collections.defaultdict(dict)
    needs = collections.defaultdict(set)
    for path, content in assets.items():
        bundles[bundle_of(path)][path] = content
        named = named_assets(path, content, kind_of(path, assets))
        needs[bundle_of(path)].update(bundle_of(asset) for asset in named if asset in assets)
    manifest = {
        "type": "Engine.AssetBundleManifest",
        "dependencies": {name: sorted(needs[name] - {name}) for name in sorted(bundles)},
    }
    return {
        **{f"res/{name}": zipped(files) for name, files in bundles.items()},
        "res/res": zipped({"manifest.asset": json.dumps(manifest)}),
        "res/index.txt": b"base|assetbundlemanifest\n",
    }


def package_files(sources):
    files = bundle_files({ASSET_ROOT + path: content for path, content in read_files(sources, "bundled").items()})
    files["builtin.ab"] = zipped(read_files(sources, "builtin"))
    files.update(read_files(sources, "assets"))
    return {f"assets/{path}": content for path, content in files.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", nargs="+", type=pathlib.Path, metavar="SOURCE")
    parser.add_argument("--output", "-o", required=True, type=pathlib.Path)
    options = parser.parse_args()
    for source in options.sources:
        if not source.is_dir():
            parser.error(f"{source} is no folder")
        if source.resolve() == options.output.resolve():
            parser.error("the output would replace a source")

    files = package_files(options.sources)
    shutil.rmtree(options.output / "assets", ignore_errors=True)
    for path, content in files.items():
        (options.output / path).parent.mkdir(parents=True, exist_ok=True)
        (options.output / path).write_bytes(content)
    pathlib.Path(f"{options.output}.zip").write_bytes(zipped(files))


main()
