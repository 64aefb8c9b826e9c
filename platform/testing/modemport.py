#!/usr/bin/env python3
"""Runs a command with a fake modem on a COM port of a fresh Wine prefix.

    modemport.py --replies FILE [--echo] -- tools/wine-run --state DIR test.exe ...

Makes a pair of pseudo-terminals (DIR/ttyA, DIR/ttyB) with socat in a
directory of its own, starts fakemodem.py on ttyB with the given replies,
and runs the command with SUITE_WINE_SETUP pointing at map-com-port, so that
wine-run gives the program a fresh prefix in which a free COM port leads to
ttyA. The program finds what it needs in its environment:

    SUITE_MODEM_DIR    the pair's directory; its file `port` names the COM port
    SUITE_MODEM_LOG    every byte the modem received
    SUITE_MODEM_TTY    the terminal the COM port is mapped to

Exits with the command's status; the pair and the modem end with it.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fakemodem  # noqa: E402


def die_with_parent():
    # A test run that is cut short (ctest's time-out) must not leave the pair
    # and the modem behind.
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def wait_for(paths, process, seconds):
    deadline = time.monotonic() + seconds
    while not all(os.path.exists(p) for p in paths):
        if process.poll() is not None or time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


def stop(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main(argv=None):
    parser = argparse.ArgumentParser(description="Run a command with a fake modem on a COM port.")
    parser.add_argument("--replies", required=True)
    parser.add_argument("--echo", action="store_true")
    parser.add_argument("--keep", action="store_true", help="keep the pair's directory (and the log)")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args(argv)
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command to run")
    try:
        with open(args.replies, encoding="utf-8") as f:
            fakemodem.parse_rules(f.read(), args.replies)
    except (OSError, ValueError) as e:
        print(f"modemport: {e}", file=sys.stderr)
        return 2
    if shutil.which("socat") is None:
        print("modemport: socat is missing (tools/setup installs it)", file=sys.stderr)
        return 2

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    work = tempfile.mkdtemp(prefix="modem.")
    tty_a, tty_b = os.path.join(work, "ttyA"), os.path.join(work, "ttyB")
    log = os.path.join(work, "modem.log")
    socat = modem = None
    try:
        socat = subprocess.Popen(
            ["socat", f"pty,raw,echo=0,link={tty_a}", f"pty,raw,echo=0,link={tty_b}"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        if not wait_for([tty_a, tty_b], socat, 10):
            print("modemport: socat made no terminal pair", file=sys.stderr)
            return 2
        open(log, "wb").close()
        modem = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "fakemodem.py"), "--tty", tty_b,
             "--replies", args.replies, "--log", log] + (["--echo"] if args.echo else []),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, preexec_fn=die_with_parent)
        if not modem.stdout.readline().startswith(b"fakemodem: answering"):
            print("modemport: the fake modem did not start", file=sys.stderr)
            return 2
        modem.stdout.close()
        env = dict(os.environ,
                   SUITE_WINE_SETUP=os.path.join(HERE, "map-com-port"),
                   SUITE_MODEM_DIR=work, SUITE_MODEM_LOG=log, SUITE_MODEM_TTY=tty_a)
        return subprocess.call(command, env=env)
    finally:
        stop(modem)
        stop(socat)
        if args.keep:
            print(f"modemport: kept {work}", file=sys.stderr)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
