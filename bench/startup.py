#!/usr/bin/env python3
"""Start-up to a window that accepts input: from exec to the first idle moment with the menu
screen shown, for poremi and for a minimal Qt Widgets window, each started N times on the same
X server. Run under Xvfb from the Release build folder:

    xvfb-run -a -s "-screen 0 1280x1024x24" python3 bench/startup.py build/release [N]
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def started(command, env):
    begin = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    line = process.stdout.readline()
    seconds = time.perf_counter() - begin
    process.wait(timeout=30)
    if b"idle" not in line:
        raise SystemExit(f"{command[0]} never reported idle")
    return seconds


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    home = tempfile.mkdtemp(prefix="poremi-startup-")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", POREMI_STARTUP_PROBE="1",
               XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
               XDG_CACHE_HOME=home + "/cache", POREMI_SETTINGS_FILE=home + "/settings.ini")
    programs = {"poremi": [build + "/app/poremi"],
                "minimal": [build + "/bench/bench_startup_minimal_window"]}
    for command in programs.values():
        started(command, env)  # the first start warms the file cache
    times = {name: [started(command, env) for _ in range(runs)] for name, command in programs.items()}
    for name, values in times.items():
        print(f"{name:8s} median {statistics.median(values) * 1000:7.1f} ms   "
              f"min {min(values) * 1000:7.1f} ms   max {max(values) * 1000:7.1f} ms")
    ratio = statistics.median(times["poremi"]) / statistics.median(times["minimal"])
    print(f"poremi / minimal window: {ratio:.2f}")


if __name__ == "__main__":
    main()
