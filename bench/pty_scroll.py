#!/usr/bin/env python3
"""Bytes a program sends to its terminal for one line scroll, measured in a
pty made by script(1): the program is started, each key is sent once the
output has been quiet for a while, and the bytes after each key are counted.

    pty_scroll.py [--rows N] KEY COUNT [FIRST_KEY...] -- COMMAND...

sends the FIRST_KEYs (to reach the text), then prints the median of the
bytes that followed each of COUNT presses of KEY (keys are written as in a
Python string, e.g. '\\x1bOB' for the down arrow). The pty has 80 columns and
25 rows, or N."""
import ast
import os
import select
import shlex
import statistics
import subprocess
import sys
import time


def drain(fd, quiet):
    """Reads until nothing has come for `quiet` seconds; the bytes read."""
    total = 0
    while True:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            return total
        chunk = os.read(fd, 65536)
        if not chunk:
            return total
        total += len(chunk)


def main():
    def parse(text):
        return ast.literal_eval("'" + text + "'").encode()
    args = sys.argv[1:]
    rows = 25
    if args[0] == "--rows":
        rows = int(args[1])
        args = args[2:]
    key = parse(args[0])
    count = int(args[1])
    split = args.index("--")
    first_keys = [parse(k) for k in args[2:split]]
    command = args[split + 1:]
    inner = "stty rows %d cols 80; exec " % rows + " ".join(shlex.quote(a) for a in command)
    proc = subprocess.Popen(["script", "-q", "-e", "-c", inner, "/dev/null"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    out = proc.stdout.fileno()
    drain(out, 1.0)
    for first in first_keys:
        proc.stdin.write(first)
        proc.stdin.flush()
        drain(out, 0.5)
    sizes = []
    for _ in range(count):
        proc.stdin.write(key)
        proc.stdin.flush()
        sizes.append(drain(out, 0.3))
    proc.kill()
    proc.wait()
    print(statistics.median(sizes))


if __name__ == "__main__":
    main()
