#!/usr/bin/env python3
"""Wall time and peak memory of whole processes, run in strict alternation.

    alternate.py RUNS WARMUP PROGRAM...

A PROGRAM may carry arguments, split as a shell splits words
("build-perf/bin/startup_quendrix --first-run").

Each round runs every program once, in an order that rotates from round to
round, so that a slow spell of the machine falls on all of them alike. The
wall time is taken around spawn and wait; the peak resident memory is the
child's own (wait4). Prints one line per program: median, mean, minimum and
maximum wall time in ms, and the median peak memory in KiB; then, for wall
time and for peak memory, the median and quartiles of the per-round ratios of
every program (row) to every other (column).
"""
import os
import shlex
import statistics
import sys
import time


def run(command, devnull):
    argv = shlex.split(command)
    start = time.perf_counter()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command} ended with status {status}")
    return wall * 1000, usage.ru_maxrss


def main():
    runs, warmup, paths = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
    devnull = os.open(os.devnull, os.O_WRONLY)
    wall = {p: [] for p in paths}
    memory = {p: [] for p in paths}
    for i in range(warmup + runs):
        shift = i % len(paths)
        for path in paths[shift:] + paths[:shift]:
            ms, kib = run(path, devnull)
            if i >= warmup:
                wall[path].append(ms)
                memory[path].append(kib)
    names = [" ".join([os.path.basename(shlex.split(p)[0])] + shlex.split(p)[1:]) for p in paths]
    width = max(len(n) for n in names) + 1
    for path, name in zip(paths, names):
        w = wall[path]
        print(f"{name:{width}s} wall median {statistics.median(w):6.2f} ms  mean {statistics.mean(w):6.2f}"
              f"  min {min(w):6.2f}  max {max(w):6.2f}  peak {statistics.median(memory[path]):6.0f} KiB  (n={len(w)})")
    for title, figures in (("wall time", wall), ("peak memory", memory)):
        print(f"per-round ratio of {title}, row / column: median [quartiles]")
        print(" " * width + "".join(f"{n:>{max(width, 21)}s}" for n in names))
        for path, name in zip(paths, names):
            cells = []
            for other in paths:
                q1, q2, q3 = statistics.quantiles((a / b for a, b in zip(figures[path], figures[other])), n=4)
                cells.append(f"{q2:.3f} [{q1:.2f}..{q3:.2f}]")
            print(f"{name:{width}s}" + "".join(f"{c:>{max(width, 21)}s}" for c in cells))


if __name__ == "__main__":
    main()
