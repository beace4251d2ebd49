#!/usr/bin/env python3
"""Time from a quit request (the lesson's quit picture) to the end of the process, with the real
speech service idle, speaking, and stuck (a service that takes the connection and never answers),
through the X server as a pupil quits. Not a test: run it by hand (bench/quit-bench.sh).

    quit_bench.py EXE DEFAULTS WORK [RUNS]
"""
import os
import socket
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import scenarios  # noqa: E402
from program import Session  # noqa: E402


class StuckService:
    """A speech service that accepts every connection and never says a word."""

    def __init__(self, path):
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(16)
        self.held = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                conn, _ = self.server.accept()
            except OSError:
                return
            self.held.append(conn)

    def close(self):
        self.server.close()
        for c in self.held:
            c.close()


def main():
    exe, defaults, work = (os.path.abspath(a) for a in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 20
    os.makedirs(work, exist_ok=True)
    session = Session(os.environ.get("LEXI_BENCH_DISPLAY", ":11"), work)
    session.start()
    ctx = scenarios.Context(session, exe, defaults, work)
    scr = ctx.screen
    figures = {}
    try:
        data = scenarios.registered_pupil(ctx, "bench-data")
        for state in ("idle", "speaking", "stuck"):
            times = []
            stuck = None
            if state == "stuck":
                session.stop_speech()
                os.makedirs(os.path.dirname(session.speech_socket()), exist_ok=True)
                stuck = StuckService(session.speech_socket())
            for _ in range(runs):
                if state != "stuck":
                    session.start_speech()
                prog = scenarios.at_lesson(ctx, data)
                if state == "stuck":
                    time.sleep(1.0)  # the program is waiting on the service by now
                else:
                    scr.wait_picture("the speaker button", scenarios.speaker_shown, 30)
                    if state == "speaking":
                        scr.key("F2")
                        time.sleep(0.3)
                start = time.monotonic()
                scr.click(*scenarios.QUIT_PICTURE)
                took = prog.gone_within(5.0, since=start)
                if took is None:
                    prog.kill()
                    took = float("inf")
                times.append(took)
            if stuck:
                stuck.close()
            figures[state] = times
    finally:
        ctx.close()
        session.stop()
    print("Quit request to the end of the process, %d runs each (load %s):" % (runs, open("/proc/loadavg").read().split()[0]))
    for state, times in figures.items():
        print("  service %-9s median %6.1f ms   worst %6.1f ms" % (
            state, statistics.median(times) * 1000, max(times) * 1000))


if __name__ == "__main__":
    main()
