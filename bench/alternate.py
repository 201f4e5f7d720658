#!/usr/bin/env python3
"""Wall time and peak memory of whole processes, run in strict alternation.

    alternate.py RUNS WARMUP PROGRAM...

Each round runs every program once, in an order that rotates from round to
round, so that a slow spell of the machine falls on all of them alike. The
wall time is taken around spawn and wait; the peak resident memory is the
child's own (wait4). Prints one line per program: median, mean, minimum and
maximum wall time in ms, and the median peak memory in KiB; then, for wall
time and for peak memory, the median of the per-round ratios of every program
(row) to every other (column).
"""
import os
import statistics
import sys
import time


def run(path, devnull):
    start = time.perf_counter()
    pid = os.posix_spawn(path, [path], os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{path} ended with status {status}")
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
    names = [os.path.basename(p) for p in paths]
    for path, name in zip(paths, names):
        w = wall[path]
        print(f"{name:17s} wall median {statistics.median(w):6.2f} ms  mean {statistics.mean(w):6.2f}"
              f"  min {min(w):6.2f}  max {max(w):6.2f}  peak {statistics.median(memory[path]):6.0f} KiB  (n={len(w)})")
    for title, figures in (("wall time", wall), ("peak memory", memory)):
        print(f"median per-round ratio of {title}, row / column:")
        print(" " * 17 + "".join(f"{n:>18s}" for n in names))
        for path, name in zip(paths, names):
            ratios = (statistics.median(a / b for a, b in zip(figures[path], figures[other])) for other in paths)
            print(f"{name:17s}" + "".join(f"{r:18.3f}" for r in ratios))


if __name__ == "__main__":
    main()
