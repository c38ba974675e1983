#!/usr/bin/env python3
"""Touch to PASS: a chip put on the probe of a simulated gateway to its verdict shown, through
ds24b33-cli station and through the station window (bench/station_window_probe), at both paces.
Each tool runs against its own onewire-gateway-sim --hotplug --physical-timing on a
pseudo-terminal; the same script touches the chips (SIGUSR1), waits for the verdict line on
the tool's standard output, lifts the chip (SIGUSR2) and waits for the station to see it gone.
Goal: the window within 1.05 times the CLI (median of the touches).
With --db both keep production records as a line does: a serial number per chip from an SQLite
database of their own, each chip's record in it and its line in a run log.
Usage: bench/station_touch.py [BUILD_DIR] [CHIPS] [--db]"""

import os, select, signal, statistics, subprocess, sys, tempfile, time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
records = "--db" in sys.argv[1:]
arguments = [a for a in sys.argv[1:] if a != "--db"]
build = arguments[0] if len(arguments) > 0 else os.path.join(root, "build")
chips = int(arguments[1]) if len(arguments) > 1 else 8
sim = os.path.join(build, "src/sim/onewire-gateway-sim")
cli = os.path.join(build, "src/cli/ds24b33-cli")
probe = os.path.join(build, "bench/station_window_probe")


def read_line(stream, timeout):
    ready, _, _ = select.select([stream], [], [], timeout)
    if not ready:
        raise RuntimeError("no line within %s s" % timeout)
    line = stream.readline()
    if not line:
        raise RuntimeError("the tool ended")
    return line.decode().strip()


def wait_for(stream, text, timeout=30):
    while True:
        line = read_line(stream, timeout)
        if text in line:
            return line


def touches(tool, pace, image, work):
    simulator = subprocess.Popen([sim, "--hotplug", "--physical-timing", "--devices", str(chips)],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    port = read_line(simulator.stdout, 10)
    environment = dict(os.environ)
    database = os.path.join(work, "records-%s-%s.sqlite" % (tool, pace))
    log = os.path.join(work, "station-%s-%s.jsonl" % (tool, pace))
    if tool == "cli":
        command = [cli, "station", image, "-p", port, "--pace", pace]
        if records:
            command += ["--db", database, "--log", log, "--serial", "10:4", "--lot", "bench",
                        "--operator", "bench"]
    else:
        command = [probe, image, pace, port]
        if records:
            environment.update(STATION_DATABASE=database, STATION_LOG=log)
    station = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, env=environment)
    times = []
    try:
        wait_for(station.stdout, "waiting for a chip")
        for _ in range(chips):
            started = time.monotonic()
            simulator.send_signal(signal.SIGUSR1)
            line = wait_for(station.stdout, "PASS", 60)
            times.append(time.monotonic() - started)
            simulator.send_signal(signal.SIGUSR2)
            # Two looks at the bus without the chip: it has left.
            time.sleep(0.8)
    finally:
        if tool == "cli":
            station.send_signal(signal.SIGINT)
        else:
            station.stdin.close()
        station.wait(30)
        simulator.send_signal(signal.SIGTERM)
        simulator.wait(10)
    return times


def main():
    with tempfile.TemporaryDirectory() as work:
        image = os.path.join(work, "image.bin")
        with open(image, "wb") as f:
            f.write(bytes((a * 7 + 3) & 0xFF for a in range(512)))
        print("touch to PASS, median of %d chips (all 16 pages written and read back)%s"
              % (chips, ", records in SQLite and a log" if records else ""))
        print("%-9s %10s %10s %7s" % ("pace", "CLI (s)", "window (s)", "ratio"))
        worst = 0.0
        for pace in ("standard", "fast"):
            cli_times = touches("cli", pace, image, work)
            window_times = touches("window", pace, image, work)
            ratio = statistics.median(window_times) / statistics.median(cli_times)
            worst = max(worst, ratio)
            print("%-9s %10.3f %10.3f %7.3f" % (pace, statistics.median(cli_times),
                                                statistics.median(window_times), ratio))
        print("goal: window within 1.05 x the CLI: %s" % ("met" if worst <= 1.05 else "NOT met"))
        return 0 if worst <= 1.05 else 1


if __name__ == "__main__":
    sys.exit(main())
