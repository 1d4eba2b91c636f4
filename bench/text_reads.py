#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
"""How often an idle window reads a line edit's text.

Starts the window program under Xvfb and gdb with a saved due date and the
weekly notice on, lets it settle for 5 s, then counts the calls of
QLineEdit::text() over the next 10 s (a breakpoint that counts and goes on),
and ends the program with SIGTERM. The total over the whole run shows that the
breakpoint was live.

    bench/text_reads.py [PATH-TO-tovalin-window]

Needs gdb and xvfb-run; run as `python3 bench/text_reads.py`, not inside gdb.
"""
import os
import subprocess
import sys
import tempfile

SETTLE, LENGTH = 5.0, 10.0

GDB_SCRIPT = r'''
import gdb, os, signal, threading, time
gdb.execute("set pagination off")
gdb.execute("set breakpoint pending on")
gdb.execute("handle SIGTERM nostop noprint pass")
SETTLE, LENGTH = %(settle)f, %(length)f
t0 = time.monotonic()
class Counter(gdb.Breakpoint):
    idle = 0
    total = 0
    def stop(self):
        Counter.total += 1
        if SETTLE <= time.monotonic() - t0 < SETTLE + LENGTH:
            Counter.idle += 1
        return False
Counter("QLineEdit::text")
def end():
    time.sleep(SETTLE + LENGTH + 0.5)
    os.kill(gdb.selected_inferior().pid, signal.SIGTERM)
def report(event):
    print("text_reads: QLineEdit::text() calls in %%g s of idle window: %%d "
          "(%%d over the whole run)" %% (LENGTH, Counter.idle, Counter.total))
gdb.events.exited.connect(report)
threading.Thread(target=end, daemon=True).start()
gdb.execute("run")
'''


def main():
    exe = sys.argv[1] if len(sys.argv) > 1 else "build/tovalin-window"
    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "data", "tovalin")
        config = os.path.join(home, "config", "tovalin")
        os.makedirs(data, mode=0o700)
        os.makedirs(config, mode=0o700)
        with open(os.path.join(data, "tvl.bbd"), "w", newline="") as f:
            f.write("06/15/2027\r\n")
        with open(os.path.join(config, "tovalin.conf"), "w") as f:
            f.write("[General]\nweekly_notification=true\n")
        script = os.path.join(home, "count.py")
        with open(script, "w") as f:
            f.write(GDB_SCRIPT % {"settle": SETTLE, "length": LENGTH})
        env = dict(os.environ, XDG_DATA_HOME=os.path.dirname(data),
                   XDG_CONFIG_HOME=os.path.dirname(config), QT_QPA_PLATFORM="xcb")
        out = subprocess.run(["xvfb-run", "-a", "gdb", "-q", "-batch", "-x", script, exe],
                             env=env, capture_output=True, text=True, timeout=120)
        lines = [l for l in out.stdout.splitlines() if l.startswith("text_reads:")]
        if not lines:
            sys.stderr.write(out.stdout + out.stderr)
            sys.exit("text_reads: gdb gave no count")
        print(lines[-1])


if __name__ == "__main__":
    main()
