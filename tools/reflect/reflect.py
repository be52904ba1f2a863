#!/usr/bin/python3
"""Writes the type registry's tables for one library, from the markers in its headers.

The headers are parsed once. Each output file covers one folder, and is rewritten only when its text changes.
"""
import argparse
import pathlib
import sys

sys.dont_write_bytecode = True

from clang import cindex

import cache
import reader
import writer


def parse(headers, flags):
    cindex.Config.set_library_file("libclang-19.so.1")
    source = "".join(f'#include "{header}"\n' for header in headers)
    unit = cindex.Index.create().parse(
        "headers.cpp",
        args=["-std=c++20", "-DQX_READING_MARKERS", "-w", *flags],
        unsaved_files=[("headers.cpp", source)],
        options=cindex.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES,
    )
    errors = [str(d) for d in unit.diagnostics if d.severity >= cindex.Diagnostic.Error]
    if errors:
        sys.exit("\n".join(errors[:10]))
    return unit


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--public-only", action="store_true", help="leave out members that are not public")
    parser.add_argument("--output", nargs="+", action="append", required=True, metavar="FILE HEADER")
    parser.add_argument("--flag", action="append", default=[], help="an option for the compiler")
    parser.add_argument("--cache", help="a folder that keeps the outputs for the other build trees of the checkout")
    parser.add_argument("--build-dir", help="the build tree, whose path the cache leaves out")
    options = parser.parse_args()

    outputs = {
        pathlib.Path(file): [header for header in headers if "REFLECT" in pathlib.Path(header).read_text()]
        for file, *headers in options.output
    }
    kept = None
    if options.cache:
        kept = cache.Cache(options.cache, options.build_dir, outputs, options.flag, options.public_only)
        texts = kept.load()
        if texts is not None:
            for path, text in texts.items():
                write_if_changed(path, text)
            return
    marked = [header for headers in outputs.values() for header in headers]
    source = reader.Reader(options.public_only)
    if marked:
        source.read(parse(marked, options.flag).cursor, set(marked))
    if source.errors:
        sys.exit("\n".join(source.errors))
    texts = {
        path: writer.write(headers, [item for item in source.types if item.header in headers], path.stem)
        for path, headers in outputs.items()
    }
    for path, text in texts.items():
        write_if_changed(path, text)
    if kept:
        kept.store(texts)


main()
