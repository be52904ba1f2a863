"""How the benchmark command reads the programs' figures, marks and counts misses, and times a launch."""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUILD = pathlib.Path(sys.argv.pop(1))


def ratio(what, value, limit):
    return {"what": what, "against": "a baseline", "unit": "ratio", "value": value, "limit": limit,
            "measured": 2.0 * value, "baseline": 2.0}


class BenchCommandTest(unittest.TestCase):
    def setUp(self):
        self.build = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.programs = []

    def program(self, name, figures, status=0):
        """A benchmark program that states the figures and ends with the status."""
        lines = "".join(json.dumps(figure) + "\n" for figure in figures)
        script = self.build / f"{name}_bench"
        script.write_text(f"#!/bin/sh\ncat > \"${{1#--figures=}}\" <<'END'\n{lines}END\nexit {status}\n")
        script.chmod(0o755)
        self.programs.append(script.name)

    def run_command(self, *programs, build=None):
        if build is None:
            (self.build / "benchmarks.txt").write_text("\n".join(self.programs) + "\n")
        command = [sys.executable, ROOT / "tools/bench.py", build or self.build, *programs]
        return subprocess.run(command, capture_output=True, text=True)

    def row(self, output, what):
        return next(line for line in output.splitlines() if f"| {what} |" in line)

    def test_a_figure_over_its_limit_is_marked_and_fails_the_command(self):
        self.program("engine", [ratio("a frame", 1.2, 3), ratio("a call", 1.6, 1.5)])
        self.program("net", [{"what": "allocations", "unit": "count", "value": 0, "limit": 0},
                             {"what": "a pass", "unit": "ns", "value": 1600}])
        finished = self.run_command("engine", "net")
        self.assertEqual(finished.returncode, 1)
        self.assertEqual(self.row(finished.stdout, "a frame"),
                         "| `engine` | a frame | a baseline | 2.4 ns | 2 ns | 1.2 | 3 | met |")
        self.assertIn("| 1.6 | 1.5 | **missed** |", self.row(finished.stdout, "a call"))
        self.assertIn("| 0 | 0 | met |", self.row(finished.stdout, "allocations"))
        self.assertTrue(self.row(finished.stdout, "a pass").endswith("| 1.6 µs |  |  |"))
        self.assertIn("1 of 3 figures with a limit missed it.", finished.stdout)

        self.program("engine", [ratio("a frame", 1.2, 3)])
        self.assertEqual(self.run_command("engine").returncode, 0)

    def test_a_program_that_fails_fails_the_command_and_keeps_its_figures(self):
        self.program("engine", [ratio("a frame", 1.2, 3)], status=1)
        finished = self.run_command("engine")
        self.assertEqual(finished.returncode, 1)
        self.assertIn("Failed: engine_bench ended with status 1", finished.stdout)
        self.assertIn("| met |", self.row(finished.stdout, "a frame"))

    def test_a_launch_is_timed_until_the_package_main_reports(self):
        (self.build / "sample/assets/spt/vesper").mkdir(parents=True)
        client = self.build / "quarrix"
        # Runs the package's main.lua as the client would, and then waits to be stopped.
        scripts = "CS = {Engine = {SystemInfo = {graphicsDeviceName = 'a device'}}}"
        # The package whose main installs the unattended driver plays a match: the fake states its two steps.
        match = "echo 'The first frame of play is drawn, peak kB: 2048'; echo 'The match is over, peak kB: 3072'"
        client.write_text(f'#!/bin/sh\nif grep -q LaunchDriver "$2/assets/spt/vesper/main.lua"; then {match}; '
                          f'else lua5.1 -e "{scripts}" "$2/assets/spt/vesper/main.lua"; fi\nexec sleep 60\n')
        client.chmod(0o755)
        finished = self.run_command("quarrix")
        self.assertEqual(finished.returncode, 0, finished.stderr)
        self.assertRegex(self.row(finished.stdout, "time of the sample, headless and in fixed steps, from launch to "
                                  "`require 'main'`"), r"\| \d+(\.\d+)? ms \|")
        self.assertRegex(self.row(finished.stdout, "peak memory of the sample, headless and in fixed steps, from "
                                  "launch to `require 'main'`"), r"\| \d+ MiB \|")
        self.assertIn(" with a device:", finished.stdout)
        self.assertRegex(self.row(finished.stdout, "time of the sample, headless and in fixed steps, from launch "
                                  "through its menu to the first frame of play, drawn"), r"\| \d+(\.\d+)? m?s \|")
        self.assertIn("| 3 MiB |", self.row(finished.stdout, "peak memory of the sample, headless and in fixed "
                                            "steps, from launch to the end of its whole match"))

    @unittest.skipUnless((BUILD / "foundation_bench").exists(), "the build has no benchmarks")
    def test_a_real_program_states_its_figures_and_the_sample_reaches_its_main(self):
        finished = self.run_command("foundation", "quarrix", build=BUILD)
        self.assertEqual(finished.returncode, 0, finished.stdout + finished.stderr)
        self.assertIn("| 0 | 0 | met |", self.row(finished.stdout, "allocations of a log call that is switched off"))
        self.assertIn("`quarrix` | peak memory of the sample", finished.stdout)
        self.assertIn("to the end of its whole match", finished.stdout)


unittest.main()
