"""Keeps the generator's outputs for the build trees of one checkout, so that each is made once for all of them.

An entry is found by a digest of what the parse reads: the generator, the options, and every header that the marked
headers include from the project's folders, by path and content. The headers of the system's packages are taken as
they are. The build tree's own path is spelled as a placeholder, in the digest and in the stored text, as the parse
does not depend on it: the same headers give the same tables in every tree.
"""
import hashlib
import os
import pathlib
import re
import tempfile

INCLUDE = re.compile(rb'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
PLACEHOLDER = "@QX_BUILD_DIR@"


def project_folders(flags):
    folders = [pathlib.Path(flag[len("-I") :]) for flag in flags if flag.startswith("-I")]
    return [folder for folder in folders if not folder.is_relative_to("/usr")]


def read_headers(headers, folders):
    """The project's files that the headers reach through their includes, by path, with their bytes."""
    found, pending = {}, [pathlib.Path(header) for header in headers]
    while pending:
        path = pending.pop()
        if path in found:
            continue
        found[path] = path.read_bytes()
        for name in INCLUDE.findall(found[path]):
            name = name.decode()
            for folder in (path.parent, *folders):
                candidate = folder / name
                if candidate.is_file():
                    pending.append(pathlib.Path(os.path.normpath(candidate)))
                    break
    return found


class Cache:
    def __init__(self, folder, build_dir, outputs, flags, options):
        self.folder, self.build_dir = pathlib.Path(folder), str(build_dir)
        self.names = {path: self.neutral(os.path.relpath(path, self.build_dir)) for path in outputs}
        digest = hashlib.sha256()
        for source in sorted(pathlib.Path(__file__).parent.glob("*.py")):
            digest.update(source.name.encode() + b"\0" + source.read_bytes() + b"\0")
        digest.update(self.neutral(repr((options, flags, sorted(self.names.values())))).encode())
        for path, headers in sorted(outputs.items()):
            digest.update(self.neutral(repr((self.names[path], headers))).encode())
        marked = [header for headers in outputs.values() for header in headers]
        for path, content in sorted(read_headers(marked, project_folders(flags)).items()):
            digest.update(self.neutral(str(path)).encode() + b"\0" + content + b"\0")
        self.entry = self.folder / digest.hexdigest()

    def neutral(self, text):
        return text.replace(self.build_dir, PLACEHOLDER)

    def load(self):
        """The outputs' texts, or None when no tree has made them yet."""
        if not self.entry.is_dir():
            return None
        return {
            path: (self.entry / name).read_text().replace(PLACEHOLDER, self.build_dir)
            for path, name in self.names.items()
        }

    def store(self, texts):
        """Stores the texts whole or not at all: a tree that reads the entry meanwhile sees either nothing or all."""
        self.folder.mkdir(parents=True, exist_ok=True)
        staging = pathlib.Path(tempfile.mkdtemp(dir=self.folder, prefix=".new-"))
        for path, text in texts.items():
            target = staging / self.names[path]
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(self.neutral(text))
        try:
            staging.rename(self.entry)
        except OSError:
            # Another tree stored the same entry first.
            for item in sorted(staging.rglob("*"), reverse=True):
                item.unlink() if item.is_file() else item.rmdir()
            staging.rmdir()
