#!/usr/bin/env python3
"""Runs the same few hundred ds24b33-cli command lines with two builds and compares what each
said (standard output, standard error, exit code). Usage:

    scripts/cli-output-diff.py OLD_BUILD NEW_BUILD [-j N] [--show N]

OLD_BUILD and NEW_BUILD are build folders (src/cli/ds24b33-cli, src/sim/onewire-gateway-sim).
Each line runs in a fresh folder of its own holding the same files, so that paths and file
contents match; runs on a gateway use the built-in DEMO port or a simulator of the same build.
Exit status 0 when every line says the same in both builds."""

import argparse
import itertools
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

COMMANDS = [[], ["ports"], ["scan"], ["read", "out.bin"], ["write", "image.bin"],
            ["verify", "image.bin"], ["station", "image.bin"], ["bogus"], ["read"],
            ["read", ""], ["scan", "extra"]]

# Each option with a value that will do and one that will not.
OPTIONS = {
    "-r": ["235A3C110000005B", "23 5A 3C 11 00 00 00 5C", "xyz"],
    "--all": [None], "--all-pages": [None], "--no-verify": [None], "--dry-run": [None],
    "--serial": ["1F0:4", "1F0:4:ascii", "1F0", "1F0:0", "1F0:4:oct", "200:4"],
    "--serial-start": ["5", "x", "99999999999"], "--serial-step": ["2", "0"],
    "--serial-state": ["state.json"], "--rom-at": ["1E0", "1FC", "zz"],
    "--date-at": ["1D0", "1F2"], "--crc16-at": ["1FE:0-1FD", "1FE:0-1FF", "10:20-10", "q"],
    "--single-read": [None], "--fill": ["FF", "0x00", "100"],
    "--format": ["ihex", "raw", "elf"], "--log": ["log.jsonl", "-", ""],
    "--pace": ["fast", "standard", "slow"], "--retries": ["0", "5", "101", "-1"],
    "--force": [None], "-q": [None], "--quiet": [None], "-h": [None], "-V": [None],
}

PORTS = [[], ["-p", "/nonexistent/tty"], ["-p", "DEMO"], ["-p", "/nonexistent/a,/nonexistent/b"],
         ["-p", "A", "-p", "A"]]


def option_args(name, value):
    return [name] if value is None else [name, value]


def command_lines():
    lines = []
    for command in COMMANDS:
        for port in PORTS:
            lines.append(port + command)
    fast = ["-p", "/nonexistent/tty"]
    for command in COMMANDS[1:7]:
        for name, values in OPTIONS.items():
            for value in values:
                lines.append(fast + command + option_args(name, value))
                if value is not None:
                    lines.append(fast + command + option_args(name, value) * 2)
    # Several mistakes at once: the first one told must stay the first.
    bad = [["-r", "xyz"], ["--format", "elf"], ["--fill", "100"], ["--retries", "101"],
           ["--log", "-"], ["--pace", "slow"], ["--force"], ["--all"], ["--dry-run"],
           ["--all-pages"], ["--serial", "1F0"], ["--serial-start", "x"], ["--rom-at", "zz"],
           ["--crc16-at", "q"], ["--single-read"], ["--fill", "1", "--fill", "2"],
           ["--format", "raw", "--format", "raw"], ["--serial-step", "2"],
           ["-r", "235A3C110000005B"], ["--serial", "1F0:4", "--rom-at", "1F2"]]
    for command in (["read", "out.bin"], ["write", "image.bin"], ["station", "image.bin"],
                    ["scan"]):
        for a, b in itertools.combinations(bad, 2):
            lines.append(fast + command + a + b)
            lines.append(fast + command + b + a)
    # Runs on the DEMO gateway.
    demo = ["-p", "DEMO", "-r", "235A3C110000005B"]
    for extra in ([], ["--single-read"], ["--format", "ihex"], ["-q"], ["--retries", "0"]):
        lines.append(demo + ["read", "-"] + extra)
        lines.append(demo + ["read", "out.bin"] + extra)
        lines.append(demo + ["verify", "image.bin"] + extra)
    for extra in ([], ["--dry-run"], ["--all-pages", "--pace", "fast"], ["--fill", "00"],
                  ["--serial", "1F0:4", "--rom-at", "1E0", "--date-at", "1D0"],
                  ["--crc16-at", "1FE:0-1FD", "--no-verify"], ["-q", "--log", "log.jsonl"]):
        lines.append(demo + ["write", "image.bin"] + extra)
        lines.append(demo + ["write", "image.hex"] + extra)
    lines.append(["-p", "DEMO", "--all", "write", "image.bin", "--pace", "fast"])
    lines.append(["-p", "DEMO", "verify", "image.bin"])
    lines.append(["-p", "DEMO", "-r", "235A3C110000005B", "write", "missing.bin"])
    lines.append(["-p", "DEMO", "-r", "235A3C110000005B", "write", "empty.bin"])
    lines.append(["-p", "DEMO", "-r", "235A3C110000005B", "write", "long.bin"])
    return lines


# Lines run against a simulator of the build: its arguments, the tool's arguments.
SIM_LINES = [
    ([], ["scan"]),
    ([], ["-r", "235A3C110000005B", "write", "image.bin", "--pace", "fast"]),
    ([], ["--all", "write", "image.bin", "--serial", "1F0:4", "--serial-state", "state.json"]),
    (["--empty-bus"], ["scan"]),
    (["--loopback"], ["scan"]),
    (["--loopback"], ["read", "out.bin"]),
    (["--devices", "1", "--write-protect"], ["write", "image.bin"]),
    (["--devices", "1", "--corrupt-scratchpad", "3"], ["write", "image.bin"]),
    (["--devices", "1", "--drop-reply", "5"], ["read", "-"]),
    (["--devices", "1", "--flip-reply", "40"], ["verify", "image.bin", "--retries", "0"]),
    (["--devices", "1", "--bad-crc-device"], ["scan"]),
    (["--devices", "1", "--rom", "1021F53503080055"], ["read", "out.bin"]),
    (["--devices", "1", "--rom", "1021F53503080055"], ["read", "out.bin", "--force"]),
    (["--devices", "1", "--unplug-after", "30"], ["write", "image.bin"]),
    (["--devices", "1", "--fault-rate", "0.01", "--seed", "3"], ["read", "-", "--retries", "5"]),
]


def prepare(folder):
    image = bytes((i * 7 + i // 32) & 0xFF for i in range(512))
    with open(os.path.join(folder, "image.bin"), "wb") as f:
        f.write(image)
    with open(os.path.join(folder, "image.hex"), "w") as f:
        for address in range(0, 512, 16):
            record = bytes([16, address >> 8, address & 0xFF, 0]) + image[address:address + 16]
            f.write(":" + (record + bytes([(-sum(record)) & 0xFF])).hex().upper() + "\n")
        f.write(":00000001FF\n")
    open(os.path.join(folder, "empty.bin"), "wb").close()
    with open(os.path.join(folder, "long.bin"), "wb") as f:
        f.write(bytes(513))


def run(build, arguments, sim_arguments=None):
    folder = tempfile.mkdtemp(prefix="cli-diff-")
    try:
        prepare(folder)
        sim = None
        if sim_arguments is not None:
            sim = subprocess.Popen([os.path.join(build, "src/sim/onewire-gateway-sim")]
                                   + sim_arguments, stdout=subprocess.PIPE, cwd=folder)
            port = sim.stdout.readline().decode().strip()
            arguments = ["-p", port] + arguments
        try:
            done = subprocess.run([os.path.join(build, "src/cli/ds24b33-cli")] + arguments,
                                  cwd=folder, capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
            said = (done.returncode, done.stdout, done.stderr)
        except subprocess.TimeoutExpired:
            said = ("timeout", b"", b"")
        if any("," in a for a in arguments) or arguments.count("-p") > 1:
            # Gateways worked on at once print in the order their threads get there.
            said = (said[0], b"".join(sorted(said[1].splitlines(True))),
                    b"".join(sorted(said[2].splitlines(True))))
        if sim:
            sim.terminate()
            sim.wait()
            port_name = port.encode()
            said = (said[0], said[1].replace(port_name, b"%PORT%"),
                    said[2].replace(port_name, b"%PORT%"))
        files = {}
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    files[name] = f.read()
        # The log's lines hold the time of day: compare them without it.
        if "log.jsonl" in files:
            import re
            files["log.jsonl"] = re.sub(rb'"(time|duration_ms|seconds)":[^,}]*', b"", files["log.jsonl"])
        return said, files
    finally:
        shutil.rmtree(folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("-j", type=int, default=6)
    parser.add_argument("--show", type=int, default=20)
    parser.add_argument("--accept", action="append", default=[], metavar="OLD=>NEW",
                        help="a change meant to be made: OLD in the old build's output reads NEW")
    args = parser.parse_args()
    args.old, args.new = os.path.abspath(args.old), os.path.abspath(args.new)
    jobs = [(line, None) for line in command_lines()] + [(l, s) for s, l in SIM_LINES]

    def compare(job):
        line, sim = job
        return line, sim, run(args.old, line, sim), run(args.new, line, sim)

    accepted = [tuple(part.encode() for part in a.split("=>", 1)) for a in args.accept]

    def meant(said):
        (code, out, err), files = said
        if out.startswith(b"Usage: ds24b33-cli"):
            # The help is wrapped to its width: a change of words moves the line breaks.
            out = b" ".join(out.split())
        for old_text, new_text in accepted:
            out, err = out.replace(old_text, new_text), err.replace(old_text, new_text)
        return (code, out, err), files

    differing = []
    changed = 0
    with ThreadPoolExecutor(args.j) as pool:
        for line, sim, old, new in pool.map(compare, jobs):
            if old != new:
                changed += 1
                if meant(old) != meant(new):
                    differing.append((line, sim, old, new))
    print(f"{len(jobs)} command lines, {changed} differ, {changed - len(differing)} of them "
          f"only as accepted, {len(differing)} otherwise")
    for line, sim, old, new in differing[:args.show]:
        print("---", ("sim " + " ".join(sim) + " | ") if sim is not None else "",
              " ".join(repr(a) if not a or " " in a else a for a in line))
        print("  old:", old[0][0], old[0][2].decode(errors="replace").strip()[:300])
        print("  new:", new[0][0], new[0][2].decode(errors="replace").strip()[:300])
        if old[0][1] != new[0][1]:
            print("  (standard output differs)")
        if old[1] != new[1]:
            print("  (files differ)")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
