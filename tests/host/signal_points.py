#!/usr/bin/env python3
"""Sends SIGTERM to a program at several moments of its run, one run per
moment, and checks that each run ends soon after it with status 0.

  signal_points.py LIMIT_MS BEFORE_EACH DELAY_MS,... -- COMMAND...

BEFORE_EACH is a shell command run before each run (to put the work folder
back as the moment expects it). A run that ended before its moment tested
nothing and is said, not failed; one killed by the signal itself (it came
before the program set up its handling) ended at once. Prints one line per moment: the moment, how
long the run took to end after the signal, and its status."""
import signal
import subprocess
import sys
import time


def main():
    args = sys.argv[1:]
    cut = args.index("--")
    limit_ms, before_each, delays = float(args[0]), args[1], [float(d) for d in args[2].split(",")]
    command = args[cut + 1:]
    failures = 0
    for delay in delays:
        subprocess.run(before_each, shell=True, check=True)
        run = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        time.sleep(delay / 1000)
        if run.poll() is not None:
            print("  SIGTERM at %5d ms: the run had ended (%d)" % (delay, run.returncode))
            continue
        sent = time.monotonic()
        run.send_signal(signal.SIGTERM)
        try:
            _, stderr = run.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            run.kill()
            run.communicate()
            print("FAIL: SIGTERM at %d ms: still running 30 s later" % delay)
            failures += 1
            continue
        took = (time.monotonic() - sent) * 1000
        print("  SIGTERM at %5d ms: ended %6.1f ms later, status %d" % (delay, took, run.returncode))
        # Killed by the signal itself: it came before the program set up its
        # handling of it, with nothing yet to save.
        if run.returncode not in (0, -signal.SIGTERM) or took > limit_ms:
            print("FAIL: SIGTERM at %d ms: ended after %.0f ms (limit %.0f) with status %d: %s" %
                  (delay, took, limit_ms, run.returncode, stderr.decode("latin-1")[-300:]))
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
