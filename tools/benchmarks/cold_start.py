#!/usr/bin/env python3
"""Cold start of the release build to the first frame that shows the balance, on a ten-year
ledger of 100,000 operations, offscreen and in a real X server (Xvfb, from scripts/packages.txt).
The OS file cache is warm (one unmeasured run first); each run is timed from just before the
process is spawned to the log line the balance panel writes when it is first painted.
Usage: cold_start.py <path to the brevink executable> [runs]"""

import os
import random
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

MARKER = "first balance frame"


def run_once(binary, home, display=None):
    env = dict(os.environ, HOME=home, QT_QPA_PLATFORM="xcb" if display else "offscreen",
               QT_LOGGING_RULES="brevink.debug=true")
    if display:
        env["DISPLAY"] = display
    start = time.monotonic()
    process = subprocess.Popen([binary], env=env, stderr=subprocess.PIPE, text=True)
    try:
        for line in process.stderr:
            if MARKER in line:
                return time.monotonic() - start
        raise SystemExit("the application ended before drawing the balance")
    finally:
        process.kill()
        process.wait()


def seed(database):
    random.seed(7)
    with sqlite3.connect(database) as db:
        rows = []
        for i in range(100_000):
            day = 3652 * i // 100_000
            date = time.strftime("%Y-%m-%d", time.gmtime(1451606400 + day * 86400))  # from 2016-01-01
            income = i % 5 == 0
            rows.append(("INCOME" if income else "EXPENSE", round(random.uniform(100, 90000), 2), date, 1,
                         1 if income else 2, "USD" if i % 10 == 0 else None, "Операция %d" % i))
        db.executemany("INSERT INTO operations (operation_type, amount, operation_date, project_id, category_id, "
                       "currency_code, description) VALUES (?, ?, ?, ?, ?, ?, ?)", rows)


def report(platform, times):
    print("cold start to the balance drawn, %s: median %.0f ms, min %.0f ms, max %.0f ms (%d runs)"
          % (platform, statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, len(times)))


def start_xvfb():
    """A private X server on the first free display number, or None without Xvfb."""
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed (scripts/install-deps.sh installs it): X11 not measured")
        return None, None
    number = next(n for n in range(99, 200) if not os.path.exists("/tmp/.X11-unix/X%d" % n))
    server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists("/tmp/.X11-unix/X%d" % number):
            return server, ":%d" % number
        time.sleep(0.05)
    server.kill()
    raise SystemExit("Xvfb did not start")


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as home:
        run_once(binary, home)  # creates and seeds the file
        seed(os.path.join(home, "Documents", "brevink.db"))
        run_once(binary, home)  # warms the file cache
        report("offscreen", [run_once(binary, home) for _ in range(runs)])
        server, display = start_xvfb()
        if server:
            try:
                run_once(binary, home, display)  # the X server's own first connection
                report("Xvfb", [run_once(binary, home, display) for _ in range(runs)])
            finally:
                server.kill()
                server.wait()


if __name__ == "__main__":
    main()
