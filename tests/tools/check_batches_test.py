"""What the batch check finds: a neighbour's overload that a call now prefers, and a batch that changes nothing."""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


class BatchCheckTest(unittest.TestCase):
    def check(self, first, second):
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (folder / "first.cpp").write_text(first)
        (folder / "second.cpp").write_text(second)
        batch = folder / "Unity" / "unity_0_cxx.cxx"
        batch.parent.mkdir()
        batch.write_text(f'#include "{folder / "first.cpp"}"\n#include "{folder / "second.cpp"}"\n')
        command = f"clang++-19 -std=c++20 -o batch.o -c {batch}"
        entries = [{"directory": str(folder), "file": str(batch), "command": command}]
        (folder / "compile_commands.json").write_text(json.dumps(entries))
        return subprocess.run(
            [sys.executable, ROOT / "tools/check_batches.py", folder, "1"], capture_output=True, text=True
        )

    def test_a_call_that_a_neighbour_overload_takes_over_is_shown(self):
        result = self.check(
            "namespace { int Pick(int) { return 1; } }\nint First() { return Pick(1); }\n",
            "namespace { int Pick(long) { return 2; } }\nint Second() { return Pick(1); }\n",
        )
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("second.cpp:2:", result.stdout)
        self.assertIn("changes what its sources mean", result.stdout)

    def test_sources_whose_names_keep_their_meaning_pass(self):
        result = self.check(
            "namespace { int Pick(int) { return 1; } }\nint First() { return Pick(1); }\n",
            "namespace { int Choose(long) { return 2; } }\nint Second() { return Choose(1); }\n",
        )
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("No batch changes", result.stdout)


unittest.main()
