#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
"""How cheap `tovalin --status` is for a panel that calls it every second.

Runs `tovalin --status` (reading a saved due date, as a panel would) and
/bin/true alternately N times and prints the median wall time and the
median and largest peak resident memory of each.

    bench/status_speed.py [PATH-TO-tovalin] [N]

Needs GNU time (Debian package `time`).
"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(argv, env):
    devnull = os.open(os.devnull, os.O_WRONLY)
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, env,
                         file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                       (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, _ = os.wait4(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(devnull)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with status {status}")
    return elapsed * 1000.0


def peak_memory(argv, env):
    """Peak resident memory in MiB, as GNU time reports it. A child's peak
    counts what its parent had before the exec, so it comes from time, a
    small program, rather than from this script."""
    out = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv, env=env, check=True,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    return int(out.stderr.strip().splitlines()[-1]) / 1024.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    exe = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "tovalin")
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with tempfile.TemporaryDirectory() as data:
        os.makedirs(os.path.join(data, "tovalin"))
        with open(os.path.join(data, "tovalin", "tvl.bbd"), "wb") as f:
            f.write(b"06/15/2027\r\n")
        env = {"PATH": "/usr/bin:/bin", "XDG_DATA_HOME": data, "HOME": data}
        results = {"tovalin --status": [], "/bin/true": []}
        for _ in range(n):
            for name, argv in (("tovalin --status", [exe, "--status"]),
                               ("/bin/true", ["/bin/true"])):
                results[name].append((run(argv, env), peak_memory(argv, env)))
    print(f"{n} runs each, alternating")
    for name, runs in results.items():
        times = [t for t, _ in runs]
        rss = [m for _, m in runs]
        print(f"{name:18} median {statistics.median(times):6.2f} ms   "
              f"peak RSS median {statistics.median(rss):5.2f} MiB, max {max(rss):5.2f} MiB")


if __name__ == "__main__":
    main()
