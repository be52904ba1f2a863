"""What the generator does with headers that it must refuse, and with output that has not changed."""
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


unittest.main()
