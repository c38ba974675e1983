#!/usr/bin/env python3
"""Touch to PASS: a chip put on the probe of a simulated gateway to its verdict shown, through
ds24b33-cli station and through the station window (bench/station_window_probe), at both paces.
Each tool runs against its own onewire-gateway-sim --hotplug --physical-timing on a
pseudo-terminal; the same script touches the chips (SIGUSR1), waits for the verdict line on
the tool's standard output, lifts the chip (SIGUSR2) and waits for the station to see it gone.
Goal: the window within 1.05 times the CLI (median of the touches).
Usage: bench/station_touch.py [BUILD_DIR] [CHIPS]"""

import os, select, signal, statistics, subprocess, sys, tempfile, time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build")
chips = int(sys.argv[2]) if len(sys.argv) > 2 else 8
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


def touches(tool, pace, image):
    simulator = subprocess.Popen([sim, "--hotplug", "--physical-timing", "--devices", str(chips)],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    port = read_line(simulator.stdout, 10)
    if tool == "cli":
        command = [cli, "station", image, "-p", port, "--pace", pace]
    else:
        command = [probe, image, pace, port]
    station = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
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
        print("touch to PASS, median of %d chips (all 16 pages written and read back)" % chips)
        print("%-9s %10s %10s %7s" % ("pace", "CLI (s)", "window (s)", "ratio"))
        worst = 0.0
        for pace in ("standard", "fast"):
            cli_times = touches("cli", pace, image)
            window_times = touches("window", pace, image)
            ratio = statistics.median(window_times) / statistics.median(cli_times)
            worst = max(worst, ratio)
            print("%-9s %10.3f %10.3f %7.3f" % (pace, statistics.median(cli_times),
                                                statistics.median(window_times), ratio))
        print("goal: window within 1.05 x the CLI: %s" % ("met" if worst <= 1.05 else "NOT met"))
        return 0 if worst <= 1.05 else 1


if __name__ == "__main__":
    sys.exit(main())
