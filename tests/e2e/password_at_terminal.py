#!/usr/bin/env python3
"""keyloom --password with its standard input on a terminal, as a person types at it: each line is
asked for with the window's label on standard error, and Ctrl+D at a prompt ends the input.

    password_at_terminal.py PROGRAM
"""
import os
import re
import subprocess
import sys

NAME = "Enter your name: "
NUMBER = "Enter telephone number: "

# What is typed, and what the program must print on standard output (a pattern: the letters are
# drawn anew each time) and on standard error, and its exit status.
CASES = [
    (b"Alice\n5550100\n", r"46048[a-z]{3}\n", NAME + NUMBER, 0),
    (b"\x04", r"", NAME + "\nkeyloom: Please enter your name\n", 1),
    (b"Alice\n\x04", r"", NAME + NUMBER + "\nkeyloom: Please enter your telephone number\n", 1),
    (b"  \n", r"", NAME + "keyloom: Please enter your name\n", 1),
]


def run(program, typed):
    controller, terminal = os.openpty()
    try:
        # Typed ahead: the terminal keeps the lines until the program reads them.
        os.write(controller, typed)
        done = subprocess.run([program, "--password"], stdin=terminal, capture_output=True,
                              timeout=20, check=False)
    finally:
        os.close(terminal)
        os.close(controller)
    return done


def main():
    program = sys.argv[1]
    failures = 0
    for typed, output, error, status in CASES:
        done = run(program, typed)
        got_output = done.stdout.decode("utf-8", "replace")
        got_error = done.stderr.decode("utf-8", "replace")
        if (done.returncode != status or not re.fullmatch(output, got_output)
                or got_error != error):
            print(f"typed {typed!r}: status {done.returncode}, output {got_output!r}, "
                  f"error {got_error!r}", file=sys.stderr)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
