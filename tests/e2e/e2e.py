#!/usr/bin/env python3
"""The black-box suite: plays LEXIPLUME as a pupil and a teacher do, through the X server only,
and checks what a person or a file shows. Run it through scripts/e2e.sh.

    e2e.py EXE DEFAULTS WORK [SCENARIO...]
"""
import os
import shutil
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from program import Session, fresh_data  # noqa: E402
import scenarios  # noqa: E402


def main():
    exe, defaults, work = (os.path.abspath(a) for a in sys.argv[1:4])
    wanted = sys.argv[4:]
    display = os.environ.get("LEXI_E2E_DISPLAY", ":10")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    session = Session(display, work)
    session.start()
    results = []
    try:
        for name, scenario in scenarios.ALL:
            if wanted and name not in wanted:
                continue
            out = os.path.join(work, name)
            os.makedirs(out)
            ctx = scenarios.Context(session, exe, defaults, out)
            start = time.monotonic()
            print("--- %s" % name, flush=True)
            try:
                scenario(ctx)
                ok, why = True, ""
            except Exception as e:  # a failed check or a time-out: keep the screen and go on
                ok, why = False, "".join(traceback.format_exception_only(type(e), e)).strip()
                traceback.print_exc()
                try:
                    ctx.screen.shot("failure")
                except Exception:
                    pass
            finally:
                ctx.close()
            elapsed = time.monotonic() - start
            results.append((name, ok, elapsed, why))
            if ok:
                shutil.rmtree(out, ignore_errors=True)
            print("    %s in %.1f s%s" % ("passed" if ok else "FAILED", elapsed,
                                         "" if ok else ": %s\n    screenshots and logs kept in %s" % (why, out)),
                  flush=True)
    finally:
        session.stop()
    print()
    print("End-to-end scenarios:")
    for name, ok, elapsed, why in results:
        print("  %-28s %-6s %6.1f s" % (name, "passed" if ok else "FAILED", elapsed))
    passed = sum(1 for r in results if r[1])
    failed = len(results) - passed
    print("e2e: %d passed, %d failed" % (passed, failed))
    return 1 if failed or not results else 0


if __name__ == "__main__":
    sys.exit(main())
