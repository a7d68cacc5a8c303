#!/usr/bin/env python3
"""Cold start of the release build to the first frame that shows the balance, on a ten-year
ledger of 100,000 operations. The OS file cache is warm (one unmeasured run first); each run is
timed from just before the process is spawned to the log line the balance panel writes when it
is first painted. Usage: cold_start.py <path to the brevink executable> [runs]"""

import os
import random
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

MARKER = "first balance frame"


def run_once(binary, home):
    env = dict(os.environ, HOME=home, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"),
               QT_LOGGING_RULES="brevink.debug=true")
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


def main():
    binary = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as home:
        run_once(binary, home)  # creates and seeds the file
        seed(os.path.join(home, "Documents", "brevink.db"))
        run_once(binary, home)  # warms the file cache
        times = [run_once(binary, home) for _ in range(runs)]
    print("cold start to the balance drawn: median %.0f ms, min %.0f ms, max %.0f ms (%d runs)"
          % (statistics.median(times) * 1000, min(times) * 1000, max(times) * 1000, runs))


if __name__ == "__main__":
    main()
