#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
"""Tovalin's start-up and memory side by side with the barest Qt window.

Builds bench/bare_window.cpp (one QLabel), starts an Xvfb screen, and launches
the bare window and Tovalin (with a due date set) alternately N times. For
each launch it takes:
  - launch to first map: from just before the program is started to the
    first expose of its window, which the program itself stamps with the
    monotonic clock when TOVALIN_REPORT_EXPOSE is set (no outside polling);
  - peak resident memory: VmHWM from /proc after the window has been up for
    1.5 s (past Tovalin's first tick).
Prints the medians and Tovalin's ratios to the bare window.

    bench/footprint.py [PATH-TO-tovalin] [N]      (N defaults to 15)
Needs xvfb, g++ and Qt's development files (scripts/deps test has them).
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def build_bare(out):
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Widgets"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["g++", "-std=c++17", "-O2", "-fPIC", "-I", os.path.join(HERE, ".."),
                    os.path.join(HERE, "bare_window.cpp"), "-o", out] + flags, check=True)


def launch(argv, env):
    start = time.monotonic_ns()
    proc = subprocess.Popen(argv, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            text=True)
    mapped = None
    for line in proc.stderr:
        if line.startswith("first-expose "):
            mapped = int(line.split()[1])
            break
    if mapped is None:
        proc.kill()
        sys.exit(f"{argv[0]} ended before its window showed (status {proc.wait()})")
    time.sleep(1.5)
    with open(f"/proc/{proc.pid}/status") as status:
        peak = next(int(l.split()[1]) for l in status if l.startswith("VmHWM:"))
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    return (mapped - start) / 1e6, peak / 1024.0  # ms, MiB


def main():
    exe = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(HERE, "..", "build", "tovalin"))
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    with tempfile.TemporaryDirectory() as tmp:
        bare = os.path.join(tmp, "bare_window")
        build_bare(bare)
        display = ":%d" % (90 + os.getpid() % 9)
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-dpi", "96",
                                 "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        time.sleep(1)
        try:
            data = os.path.join(tmp, "data")
            os.makedirs(os.path.join(data, "tovalin"), mode=0o700)
            with open(os.path.join(data, "tovalin", "tvl.bbd"), "wb") as f:
                f.write(b"06/15/2027\r\n")
            run = os.path.join(tmp, "run")
            os.makedirs(run, mode=0o700)
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": tmp,
                   "DISPLAY": display, "QT_QPA_PLATFORM": "xcb", "XDG_DATA_HOME": data,
                   "XDG_CONFIG_HOME": os.path.join(tmp, "config"), "XDG_RUNTIME_DIR": run,
                   "TOVALIN_REPORT_EXPOSE": "1"}
            # One unmeasured launch of each warms the file cache.
            launch([bare], env)
            launch([exe], env)
            results = {"bare window": [], "tovalin": []}
            for _ in range(n):
                results["bare window"].append(launch([bare], env))
                results["tovalin"].append(launch([exe], env))
        finally:
            xvfb.terminate()
            xvfb.wait()
    med = {name: (statistics.median(t for t, _ in r), statistics.median(m for _, m in r))
           for name, r in results.items()}
    print(f"{n} launches each, alternating, under Xvfb (xcb)")
    for name, (t, m) in med.items():
        print(f"{name:12} launch to first map median {t:6.1f} ms   peak RSS median {m:5.1f} MiB")
    (bt, bm), (tt, tm) = med["bare window"], med["tovalin"]
    print(f"ratio        launch to first map {tt / bt:.3f}x   peak RSS {tm / bm:.3f}x")


if __name__ == "__main__":
    main()
