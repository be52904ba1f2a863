#!/usr/bin/python3
"""Runs the benchmark programs of a build and prints their figures as one table, followed by the time and peak memory
from launching the client to the sample's `require 'main'`, the time to the first frame of play and the peak memory of
a whole match. Exits with 1 when a figure misses its limit or a program fails. See docs/performance.md."""
import argparse
import json
import os
import pathlib
import platform
import shutil
import subprocess
import sys
import tempfile
import threading
import time

LAUNCHES = 5
# The main.lua of the package that the launches use. It states the high-water mark of the resident set at once, and
# then the name of the graphics device, which only asking for makes the client open one.
MAIN_REACHED = "main has been required, peak kB:"
MAIN = f"""local status = io.open("/proc/self/status"):read("*a")
io.stdout:write("{MAIN_REACHED} ", status:match("VmHWM:%s*(%d+) kB"), "\\n")
io.stdout:flush()
io.stdout:write(tostring(CS.Engine.SystemInfo.graphicsDeviceName), "\\n")
io.stdout:flush()
"""
# The client plays the sample's match unattended, driven by this module, which main.lua installs at its end.
DRIVER = pathlib.Path(__file__).resolve().parent / "launch_driver.lua"
MATCH_LAUNCHES = 3
PLAY_REACHED = "The first frame of play is drawn, peak kB:"
MATCH_OVER = "The match is over, peak kB:"
LAUNCH_TIMEOUT = 120
PROGRAM_TIMEOUT = 1200


def read_figures(file):
    return [json.loads(line) for line in file.read_text().splitlines()] if file.exists() else []


def run_program(program, scratch):
    """The program's figures, and what it printed when it failed."""
    figures = scratch / f"{program.name}.figures"
    command = [program, f"--figures={figures}"]
    try:
        finished = subprocess.run(
            command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, check=False, timeout=PROGRAM_TIMEOUT
        )
    except subprocess.TimeoutExpired:
        return read_figures(figures), f"{program.name} did not end within {PROGRAM_TIMEOUT} s"
    failure = None if finished.returncode == 0 else f"{program.name} ended with status {finished.returncode}"
    if failure:
        print(f"{failure}:\n{finished.stdout}", file=sys.stderr)
    return read_figures(figures), failure


def read_client(client, package, data, take, missing):
    """Starts the client headless in fixed steps and hands `take` each line it prints with the seconds since just
    before the start; the first value that `take` gives is the result. The client is ended then, and `missing` is the
    error if it ended before."""
    command = [client, "--package", package, "--data", data, "--headless", "--fixed-step"]
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # A client that hangs ends the reading below.
    watchdog = threading.Timer(LAUNCH_TIMEOUT, child.kill)
    watchdog.start()
    try:
        lines = []
        for line in child.stdout:
            result = take(line, time.monotonic() - start, child)
            if result is not None:
                return result
            lines.append(line)
        raise RuntimeError(f"{missing}:\n{''.join(lines)}")
    finally:
        watchdog.cancel()
        child.terminate()
        try:
            child.communicate(timeout=LAUNCH_TIMEOUT)
        except subprocess.TimeoutExpired:
            child.kill()
            child.communicate()


def launch_once(client, package, data):
    """Seconds from just before the client is started until its scripts' main is required, its peak MiB then, and the
    name of its graphics device."""
    def take(line, seconds, child):
        if line.startswith(MAIN_REACHED):
            return seconds, int(line.split()[-1]) / 1024, child.stdout.readline().strip() or "?"
        return None

    return read_client(client, package, data, take, "the client ended before its main was required")


def match_once(client, package, data):
    """Seconds from just before the client is started until the first frame of play is drawn, and the peak MiB of the
    whole run once the match is over."""
    play = None

    def take(line, seconds, child):
        nonlocal play
        if line.startswith(PLAY_REACHED):
            play = seconds
        elif line.startswith(MATCH_OVER) and play is not None:
            return play, int(line.split()[-1]) / 1024
        return None

    return read_client(client, package, data, take, "the client ended before its match was over")


def match_figures(build, scratch):
    """The fastest time to the first frame of play of the launches, each with a fresh data folder, and the largest
    peak of their whole matches."""
    package = scratch / "match-package"
    shutil.copytree(build / "sample", package)
    shutil.copy(DRIVER, package / "assets/spt/vesper/LaunchDriver.lua")
    with open(package / "assets/spt/vesper/main.lua", "a") as main:
        main.write('\nrequire("LaunchDriver").install("match")\n')
    runs = [match_once(build / "quarrix", package, scratch / f"match-data{n}") for n in range(MATCH_LAUNCHES)]
    how = "the sample, headless and in fixed steps"
    return [
        {"what": f"time of {how}, from launch through its menu to the first frame of play, drawn", "unit": "ns",
         "value": min(s for s, _ in runs) * 1e9},
        {"what": f"peak memory of {how}, from launch to the end of its whole match", "unit": "MiB",
         "value": max(m for _, m in runs)},
    ]


def launch_figures(build, scratch):
    """The fastest of the launches, each with a fresh data folder, and the largest peak of them; and the name of the
    graphics device."""
    package = scratch / "package"
    shutil.copytree(build / "sample", package)
    (package / "assets/spt/vesper/main.lua").write_text(MAIN)
    launches = [launch_once(build / "quarrix", package, scratch / f"data{n}") for n in range(LAUNCHES)]
    what = "the sample, headless and in fixed steps, from launch to `require 'main'`"
    figures = [
        {"what": f"time of {what}", "unit": "ns", "value": min(s for s, _, _ in launches) * 1e9},
        {"what": f"peak memory of {what}", "unit": "MiB", "value": max(m for _, m, _ in launches)},
    ]
    return figures, launches[0][2]


def number(value):
    return f"{value:.3g}" if value % 1 else f"{value:.0f}"


def duration(nanoseconds, signed=False):
    scaled = next((nanoseconds / f, unit) for f, unit in ((1e9, "s"), (1e6, "ms"), (1e3, "µs"), (1, "ns"))
                  if abs(nanoseconds) >= f or unit == "ns")
    return f"{'+' if signed and nanoseconds >= 0 else ''}{number(scaled[0])} {scaled[1]}"


def shown(figure, key):
    """The figure's value or limit as the table shows it."""
    value = figure.get(key)
    if value is None:
        return ""
    if figure["unit"] == "ns":
        return duration(value, signed=figure.get("baseline") is not None)
    if figure["unit"] == "MiB":
        return f"{value:.0f} MiB"
    return number(value)


def result(figure):
    if figure.get("limit") is None:
        return ""
    return "met" if figure["value"] <= figure["limit"] else "**missed**"


def machine(device):
    cpu = next(
        (line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo") if line.startswith("model name")), "?"
    )
    memory = next(int(line.split()[1]) for line in open("/proc/meminfo") if line.startswith("MemTotal:"))
    system = platform.freedesktop_os_release().get("PRETTY_NAME", "?")
    mesa = subprocess.run(
        ["dpkg-query", "-W", "-f", "${Version}", "libgl1-mesa-dri"], capture_output=True, text=True, check=False
    ).stdout
    cores = len(os.sched_getaffinity(0))
    return (
        f"{cpu}, {cores} of its {os.cpu_count()} cores, {memory / 2**20:.0f} GiB, {system}, "
        f"Mesa {mesa or '?'} with {device}"
    )


def table(rows):
    lines = ["| Program | What | Against | Ours | Baseline | Value | Limit | Result |", "|---|---|---|---|---|---|---|---|"]
    for program, figure in rows:
        times = [duration(figure[key]) if figure.get(key) is not None else "" for key in ("measured", "baseline")]
        cells = [f"`{program}`", figure["what"], figure.get("against", ""), *times, shown(figure, "value"),
                 shown(figure, "limit"), result(figure)]
        lines.append("| " + " | ".join(cells) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=pathlib.Path, help="the build folder, such as build/release")
    parser.add_argument("programs", nargs="*", help="only these, such as engine or quarrix (default: all)")
    options = parser.parse_args()
    build = options.build.resolve()
    if not (build / "benchmarks.txt").exists():
        parser.error(f"{build} holds no benchmarks: build it with ./check bench")
    programs = (build / "benchmarks.txt").read_text().split()
    known = {name.removesuffix("_bench") for name in programs} | {"quarrix"}
    if unknown := set(options.programs) - known:
        parser.error(f"no such program: {', '.join(sorted(unknown))} (there are {', '.join(sorted(known))})")
    chosen = set(options.programs) or known

    rows, failures, device = [], [], "the graphics device unknown"
    with tempfile.TemporaryDirectory(prefix="quarrix-bench-") as folder:
        scratch = pathlib.Path(folder)
        for name in programs:
            if name.removesuffix("_bench") in chosen:
                print(f"Running {name}", file=sys.stderr)
                figures, failure = run_program(build / name, scratch)
                rows += [(name.removesuffix("_bench"), figure) for figure in figures]
                failures += [failure] if failure else []
        if "quarrix" in chosen:
            print("Launching the client", file=sys.stderr)
            try:
                figures, device = launch_figures(build, scratch)
                rows += [("quarrix", figure) for figure in figures]
                rows += [("quarrix", figure) for figure in match_figures(build, scratch)]
            except RuntimeError as error:
                failures.append(str(error))

    misses = [figure["what"] for _, figure in rows if result(figure) == "**missed**"]
    print(f"On {machine(device)}:\n\n{table(rows)}\n")
    for failure in failures:
        print(f"Failed: {failure}")
    print(f"{len(misses)} of {sum(bool(result(figure)) for _, figure in rows)} figures with a limit missed it.")
    return 1 if misses or failures else 0


sys.exit(main())
