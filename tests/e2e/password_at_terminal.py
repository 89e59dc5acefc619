#!/usr/bin/env python3
"""keyloom --password with its standard input on a terminal, as a person types at it: each line is
asked for with the window's label on standard error, typed once its prompt shows, and the
terminal's end-of-input key at a prompt ends the input.

    password_at_terminal.py PROGRAM            the Linux program
    password_at_terminal.py WINE PROGRAM.exe   the Windows program in wine's console
"""
import os
import re
import select
import subprocess
import sys
import time

NAME = "Enter your name: "
NUMBER = "Enter telephone number: "
NAME_MESSAGE = "keyloom: Please enter your name"
NUMBER_MESSAGE = "keyloom: Please enter your telephone number"


def cases(windows):
    """What is typed at each prompt, the patterns of standard output and standard error (the
    password's letters are drawn anew each time) and the exit status."""
    enter, end = ("\r", "\x1a\r") if windows else ("\n", "\x04")
    eol = "\r\n" if windows else "\n"
    # After the end of input the message starts a line of its own. Wine's console hands Ctrl+Z
    # Enter on as an empty line, after which the terminal's echo has ended the line already.
    ended = "(?:" + re.escape(eol) + (")?" if windows else ")")
    return [
        (["Alice" + enter, "5550100" + enter], r"46048[a-z]{3}" + eol,
         re.escape(NAME + NUMBER), 0),
        ([end], "", re.escape(NAME) + ended + re.escape(NAME_MESSAGE + eol), 1),
        (["Alice" + enter, end], "",
         re.escape(NAME + NUMBER) + ended + re.escape(NUMBER_MESSAGE + eol), 1),
        (["  " + enter], "", re.escape(NAME + NAME_MESSAGE + eol), 1),
    ]


def run(command, typed, prompts):
    controller, terminal = os.openpty()
    process = subprocess.Popen(command, stdin=terminal, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    error = b""
    deadline = time.monotonic() + 30
    try:
        for keys, prompt in zip(typed, prompts):
            while prompt.encode() not in error and time.monotonic() < deadline:
                ready, _, _ = select.select([process.stderr], [], [], 0.2)
                if ready:
                    chunk = os.read(process.stderr.fileno(), 4096)
                    if not chunk:
                        break
                    error += chunk
            # Wine puts the terminal into its own mode only once it reads; keys typed before
            # that are taken by the terminal's line editing instead.
            time.sleep(1)
            os.write(controller, keys.encode())
        output, rest = process.communicate(timeout=max(1.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        process.kill()
        output, rest = process.communicate()
    finally:
        os.close(terminal)
        os.close(controller)
    return process.returncode, output.decode("utf-8", "replace"), (error + rest).decode(
        "utf-8", "replace")


def main():
    command = sys.argv[1:] + ["--password"]
    windows = command[-2].endswith(".exe")
    failures = 0
    for typed, output, error, status in cases(windows):
        # Each prompt is what the program shows before the line typed at it.
        prompts = [NAME, NAME + NUMBER][:len(typed)]
        got_status, got_output, got_error = run(command, typed, prompts)
        # Wine's own complaints on standard error are not the program's.
        got_error = "".join(line for line in got_error.splitlines(keepends=True)
                            if not re.match(r"^(wine|[0-9a-f]{4}:(err|fixme|warn)):", line))
        if (got_status != status or not re.fullmatch(output, got_output)
                or not re.fullmatch(error, got_error)):
            print(f"typed {typed!r}: status {got_status}, output {got_output!r}, "
                  f"error {got_error!r}", file=sys.stderr)
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
