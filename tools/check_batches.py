#!/usr/bin/python3
"""Shows where compiling sources in batches (QX_UNITY) changes what a source means: tools/check_batches.py TREE [jobs]
[batch]. TREE is a configured tree with QX_UNITY=ON whose generated headers are built. Each batch, of sources or of the
registry's tables, is parsed whole and each of its sources alone, and every name that a source uses must refer to the
same thing both ways: a neighbour's overload, `using` or macro that a name now finds is printed with both meanings.
Ends with 1 when it finds one.

It parses each source twice, without the precompiled header, so it takes a while: one to two CPU-hours for the tree.
"""
import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True

from clang import cindex

cindex.Config.set_library_file("libclang-19.so.1")

RESOURCES = subprocess.run(["clang++-19", "-print-resource-dir"], capture_output=True, text=True).stdout.strip()
# The parse reads the precompiled header's text: clang would otherwise take the .pch beside it, which it cannot read.
HEADERS = pathlib.Path(tempfile.mkdtemp(prefix="batches-"))


def flags_of(entry):
    args, flags, i = shlex.split(entry["command"])[1:], [], 0
    while i < len(args):
        arg = args[i]
        if arg in ("-o", "-c"):
            i += 2
        elif arg == "-Xclang" and args[i + 1] in ("-include-pch", "-include"):
            header = args[i + 3].removesuffix(".pch")
            copy = HEADERS / header.replace("/", "_")
            if not copy.exists():
                copy.write_text(pathlib.Path(header).read_text())
            if str(copy) not in flags:
                flags += ["-include", str(copy)]
            i += 4
        elif arg == "-Xclang" and args[i + 1] == "-fno-pch-timestamp":
            i += 2
        elif arg.startswith(("-Winvalid-pch", "-fpch")) or arg == "-Werror":
            i += 1
        else:
            flags.append(arg)
            i += 1
    return flags + ["-w", f"-resource-dir={RESOURCES}"]


def meaning_of(target):
    """What a use refers to: an alias counts as the type or namespace that it names."""
    kinds = cindex.CursorKind
    if target.kind in (kinds.TYPE_ALIAS_DECL, kinds.TYPEDEF_DECL):
        named = target.underlying_typedef_type.get_canonical()
        return ("type", named.get_declaration().get_usr() or named.spelling)
    if target.kind == kinds.NAMESPACE_ALIAS:
        named = [child.referenced for child in target.get_children() if child.kind == kinds.NAMESPACE_REF]
        return meaning_of(named[-1]) if named and named[-1] is not None else ("namespace", target.get_usr())
    if target.kind == kinds.NAMESPACE:
        return ("namespace", target.get_usr())
    if target.kind.is_declaration() and target.type.kind != cindex.TypeKind.INVALID and target.kind in (
        kinds.STRUCT_DECL, kinds.CLASS_DECL, kinds.UNION_DECL, kinds.ENUM_DECL, kinds.CLASS_TEMPLATE
    ):
        return ("type", target.get_usr())
    usr = target.get_usr()
    if usr:
        # The entity itself: a declaration that the batch shows first elsewhere is the same entity.
        return (usr, target.kind.name)
    where = target.canonical.location
    return (where.file.name if where.file else None, where.line, where.column, target.spelling)


def meanings(path, flags, sources):
    """What the names in the sources refer to, by where each stands."""
    unit = cindex.Index.create().parse(
        path, args=flags, options=cindex.TranslationUnit.PARSE_DETAILED_PROCESSING_RECORD
    )
    errors = [str(d) for d in unit.diagnostics if d.severity >= cindex.Diagnostic.Error]
    found = {}

    def walk(cursor):
        for child in cursor.get_children():
            file = child.location.file.name if child.location.file else None
            if file is not None and file not in sources:
                continue
            if child.kind == cindex.CursorKind.USING_DIRECTIVE:
                # What `using namespace` brings counts only through the names that the uses then find, which are
                # all compared: an inner namespace of the same name that a neighbour opened, and that brings the
                # outer one, changes nothing.
                continue
            target = child.referenced
            # A declaration is compared through its uses; its own name may come from a counter that runs on through
            # the batch, as a registration's does.
            use = not child.kind.is_declaration() and child.kind != cindex.CursorKind.INCLUSION_DIRECTIVE
            if target is not None and file in sources and use:
                key = (file, child.location.line, child.location.column, child.kind.name)
                found.setdefault(key, set()).add(meaning_of(target))
            walk(child)

    walk(unit.cursor)
    return found, errors


def check(entry):
    batch = entry["file"]
    # A batch of the registry's tables names its files from its own folder.
    folder = pathlib.Path(batch).parent
    sources = [str(folder / name) for name in re.findall(r'#include "([^"]+)"', pathlib.Path(batch).read_text())]
    flags = flags_of(entry)
    together, errors = meanings(batch, flags, set(sources))
    changes = []
    for source in sources:
        alone, _ = meanings(source, flags, {source})
        changes += [(key, meaning, together.get(key)) for key, meaning in alone.items() if together.get(key) != meaning]
        changes += [(key, None, meaning) for key, meaning in together.items() if key[0] == source and key not in alone]
    return batch, changes, errors[:3]


def main():
    tree = pathlib.Path(sys.argv[1])
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    only = sys.argv[3] if len(sys.argv) > 3 else ""
    entries = json.loads((tree / "compile_commands.json").read_text())
    batches = [
        entry
        for entry in entries
        if re.search(r"/Unity/unity_\d+_cxx\.cxx$|/reflection/.*/batch_\d+\.cxx$", entry["file"]) and only in entry["file"]
    ]
    print(f"{len(batches)} batches", flush=True)
    failed = False
    with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
        for batch, changes, errors in pool.map(check, batches):
            if errors:
                failed = True
                print(f"{batch} does not parse:", *errors, sep="\n    ", flush=True)
            if changes:
                failed = True
                print(f"{batch} changes what its sources mean:", flush=True)
                for (file, line, column, kind), alone, together in changes[:20]:
                    print(f"    {file}:{line}:{column} ({kind}): alone {alone}, batched {together}", flush=True)
    print("A batch changes what a source means." if failed else "No batch changes what a source means.")
    return 1 if failed else 0


try:
    status = main()
finally:
    shutil.rmtree(HEADERS)
sys.exit(status)
