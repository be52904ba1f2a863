"""What the generator does with headers that it must refuse, with output that has not changed, and with its cache."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
RESOURCES = sys.argv.pop(1)


class GeneratorTest(unittest.TestCase):
    def setUp(self):
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.header, self.output = folder / "thing.h", folder / "thing.cpp"

    def generate(self, member):
        self.header.write_text(
            f'#include "platform/runtime/markers.h"\nnamespace qx {{ struct REFLECT Thing {{\n{member}\n}}; }}\n'
        )
        command = [sys.executable, ROOT / "tools/reflect/reflect.py", "--output", self.output, self.header]
        flags = [f"--flag=-I{ROOT / 'src'}", f"--flag=-resource-dir={RESOURCES}"]
        return subprocess.run(command + flags, capture_output=True, text=True)

    def test_a_member_that_cannot_be_exposed_stops_the_build(self):
        result = self.generate("void Fill(int* numbers);")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("thing.h:3: error: Fill cannot be reflected", result.stderr)
        for member in ("HIDDEN void Fill(int* numbers);", "private: void Fill(int* numbers);"):
            self.assertEqual(self.generate(member).returncode, 0)

    def test_a_nested_class_keeps_its_path_when_it_is_defined_outside(self):
        self.generate("struct Inner; }; struct REFLECT Thing::Inner { enum class Kind { Small };")
        for name in ('"Thing+Inner"', '"Thing+Inner+Kind"'):
            self.assertIn(name, self.output.read_text())

    def test_output_is_rewritten_only_when_it_changes(self):
        self.generate("int size;")
        written = self.output.stat().st_mtime_ns
        self.generate("int size; // A comment changes nothing.")
        self.assertEqual(self.output.stat().st_mtime_ns, written)

    def test_a_shared_cache_gives_each_tree_its_own_paths_and_follows_the_included_headers(self):
        folder = self.header.parent

        def generate(tree, size="int"):
            # A header that the build makes, as the records' is, lies in the tree and includes another.
            header, output = folder / tree / "thing.h", folder / tree / "reflection" / "thing.cpp"
            header.parent.mkdir()
            header.write_text(
                '#include "platform/runtime/markers.h"\n#include "size.h"\n'
                "namespace qx { struct REFLECT Thing { Size size; }; }\n"
            )
            (folder / tree / "size.h").write_text(f"#pragma once\nusing Size = {size};\n")
            command = [sys.executable, ROOT / "tools/reflect/reflect.py", "--output", output, header]
            flags = [f"--flag=-I{ROOT / 'src'}", f"--flag=-I{folder / tree}", f"--flag=-resource-dir={RESOURCES}"]
            options = [f"--cache={folder / 'cache'}", f"--build-dir={folder / tree}"]
            subprocess.run(command + flags + options, check=True)
            return output.read_text()

        made, copied = generate("first"), generate("second")
        self.assertIn(str(folder / "second" / "thing.h"), copied)
        self.assertEqual(copied, made.replace(str(folder / "first"), str(folder / "second")))
        self.assertEqual(len(list((folder / "cache").iterdir())), 1)
        self.assertIn("float", generate("third", size="float"))
        self.assertEqual(len(list((folder / "cache").iterdir())), 2)

unittest.main()
