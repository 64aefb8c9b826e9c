#!/usr/bin/env python3
"""A scripted Hayes-style modem on the far end of a serial line.

    fakemodem.py --tty DIR/ttyB --replies FILE --log FILE [--echo]

Reads commands (ended by CR; LF is ignored) from the terminal, answers each
from the first rule of the replies file that matches it, and appends every
byte it received to the log, flushed before each answer: a program that got
its answer finds its command in the log already.

A replies file holds one rule a line; '#' starts a comment line:

    EXPECT -> ACTION; ACTION; ...

EXPECT is a substring of the command, matched without regard to case; '*'
matches any command. When no rule matches, the answer is ERROR. Actions:

    wait SECONDS    pause before what follows
    once            this rule answers one command only, then is skipped
    raw TEXT        send TEXT as it stands (\\r, \\n, \\t and \\\\ escapes)
    silent          send nothing
    TEXT            a result line, sent as CR LF TEXT CR LF

For example:

    ATD   -> once; wait 0.2; BUSY
    ATD   -> wait 0.2; CONNECT 9600
    ATH   -> OK
    *     -> OK
"""

import argparse
import os
import select
import signal
import sys
import termios
import time
import tty


class Rule:
    def __init__(self, expect, actions, once):
        self.expect = expect
        self.actions = actions
        self.once = once
        self.used = False

    def matches(self, command):
        if self.once and self.used:
            return False
        return self.expect == "*" or self.expect.lower() in command.lower()


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            out.append({"r": "\r", "n": "\n", "t": "\t", "\\": "\\"}.get(nxt, "\\" + nxt))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def parse_rules(text, name="replies"):
    rules = []
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if "->" not in stripped:
            raise ValueError(f"{name}:{number}: a rule reads EXPECT -> ACTION; ...")
        expect, _, rest = stripped.partition("->")
        expect = expect.strip()
        if not expect:
            raise ValueError(f"{name}:{number}: empty EXPECT (use * to match any command)")
        actions, once = [], False
        for item in (a.strip() for a in rest.split(";")):
            if not item:
                continue
            word, _, arg = item.partition(" ")
            if word == "once" and not arg:
                once = True
            elif word == "wait":
                try:
                    seconds = float(arg)
                except ValueError:
                    raise ValueError(f"{name}:{number}: wait takes seconds, not {arg!r}") from None
                actions.append(("wait", seconds))
            elif word == "raw":
                actions.append(("send", unescape(arg)))
            elif word == "silent" and not arg:
                pass
            else:
                actions.append(("send", "\r\n" + item + "\r\n"))
        rules.append(Rule(expect, actions, once))
    return rules


class Modem:
    def __init__(self, fd, rules, log, echo):
        self.fd = fd
        self.rules = rules
        self.log = log
        self.echo = echo
        self.line = bytearray()

    def send(self, data):
        view = memoryview(data)
        while view:
            n = os.write(self.fd, view)
            view = view[n:]

    def answer(self, command):
        for rule in self.rules:
            if rule.matches(command):
                rule.used = True
                for kind, arg in rule.actions:
                    if kind == "wait":
                        time.sleep(arg)
                    else:
                        self.send(arg.encode("latin-1"))
                return
        self.send(b"\r\nERROR\r\n")

    def received(self, data):
        self.log.write(data)
        self.log.flush()
        if self.echo:
            self.send(data)
        for byte in data:
            if byte == 0x0D:
                command = self.line.decode("latin-1").strip()
                self.line.clear()
                if command:
                    self.answer(command)
            elif byte != 0x0A:
                self.line.append(byte)

    def run(self):
        while True:
            ready, _, _ = select.select([self.fd], [], [], 1.0)
            if not ready:
                continue
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                # The other end of the pair went away: nothing more will come.
                return
            if not data:
                return
            self.received(data)


def main(argv=None):
    parser = argparse.ArgumentParser(description="A scripted modem on a serial line.")
    parser.add_argument("--tty", required=True, help="the terminal to answer on")
    parser.add_argument("--replies", required=True, help="the rules to answer by")
    parser.add_argument("--log", required=True, help="where every received byte goes")
    parser.add_argument("--echo", action="store_true", help="echo what arrives, as ATE1 does")
    args = parser.parse_args(argv)

    try:
        with open(args.replies, encoding="utf-8") as f:
            rules = parse_rules(f.read(), args.replies)
    except (OSError, ValueError) as e:
        print(f"fakemodem: {e}", file=sys.stderr)
        return 2

    fd = os.open(args.tty, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd, termios.TCSANOW)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    with open(args.log, "ab") as log:
        # Who started the modem may go on from here: what arrives is read.
        print(f"fakemodem: answering on {args.tty}", flush=True)
        Modem(fd, rules, log, args.echo).run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
