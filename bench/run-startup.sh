#!/usr/bin/env bash
# Start-up and action figures of Quendrix. Builds nothing: configure and build
# first with
#   cmake -S . -B build-perf -G Ninja -DCMAKE_BUILD_TYPE=Release -DQX_BENCH=ON -DQX_TESTS=OFF
#   cmake --build build-perf
# then run  bench/run-startup.sh [BUILD_DIR]  (default build-perf).
#
# 1. Start-up as whole processes: startup_quendrix (the real start-up up to
#    the settings window's first exposed frame) against startup_empty (one
#    empty window up to its first exposed frame), with startup_text (that
#    window with one line of text) as a second yardstick and startup_plain
#    (the settings window built in plain Qt) as the fair one. Wall time with
#    hyperfine, in ROUNDS rounds that alternate which program goes first, and
#    with bench/alternate.py, which runs the programs in strict alternation;
#    peak resident memory with /usr/bin/time, the programs alternating. Then
#    the first start-up (--first-run: a new, empty settings folder each run,
#    so the settings file is written first) against the plain Qt window's.
# 2. OK to the main window's first results: in a fresh process (cold, printed
#    by startup_quendrix --ok) and warm (ok_bench, Google Benchmark).
#    Then the phases of one run (startup_quendrix --phases, medians).
# 3. OK and a person's change of film format on the headless backend, the
#    program's own work without widgets (actions_bench, Google Benchmark).
# 4. A person's actions in the main window on the Qt backend, from the input
#    event to the end of the repaint, against a bare widget and against the
#    same visible change made directly on the widgets (action_latency).
#
# Environment: RUNS (hyperfine runs per program and round, default 40),
# ROUNDS (3), WARMUP (10), ALT_RUNS (alternate.py rounds, 100), MEM_RUNS (40),
# OK_RUNS (40), LATENCY_ROUNDS (action_latency rounds, 630).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build-perf}
bin=$(cd "$build/bin" && pwd)
runs=${RUNS:-40}
rounds=${ROUNDS:-3}
warmup=${WARMUP:-10}
alt_runs=${ALT_RUNS:-100}
mem_runs=${MEM_RUNS:-40}
ok_runs=${OK_RUNS:-40}
latency_rounds=${LATENCY_ROUNDS:-630}

for tool in hyperfine /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install -y hyperfine time python3)" >&2; exit 1; }
done
for program in startup_quendrix startup_empty startup_text startup_plain ok_bench actions_bench action_latency; do
  [[ -x $bin/$program ]] || { echo "missing $bin/$program: build with -DQX_BENCH=ON" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/config" "$work/config-ok"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config

echo "== machine"
echo "nproc: $(nproc)"
grep -m1 'model name' /proc/cpuinfo | sed 's/.*: /cpu: /'
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"

# Runs only; the figures are printed together further down.
for ((r = 1; r <= rounds; ++r)); do
  if ((r % 2)); then
    order=(startup_empty startup_quendrix startup_text startup_plain)
  else
    order=(startup_plain startup_text startup_quendrix startup_empty)
  fi
  hyperfine -N --style basic --warmup "$warmup" --runs "$runs" --export-json "$work/round$r.json" \
    "${order[@]/#/$bin/}" >/dev/null 2>&1
done

echo "== start-up in strict alternation (bench/alternate.py, $alt_runs rounds)"
python3 "$here/alternate.py" "$alt_runs" "$warmup" "$bin/startup_empty" "$bin/startup_quendrix" "$bin/startup_text" \
  "$bin/startup_plain"

echo "== first start-up, a new settings folder each run (bench/alternate.py, $alt_runs rounds)"
python3 "$here/alternate.py" "$alt_runs" "$warmup" "$bin/startup_plain --first-run" "$bin/startup_quendrix --first-run"

for ((i = 0; i < mem_runs; ++i)); do
  for program in startup_empty startup_quendrix startup_text startup_plain; do
    /usr/bin/time -f "$program %M" -a -o "$work/memory.txt" "$bin/$program" 2>/dev/null
  done
done

for ((i = 0; i < ok_runs; ++i)); do
  XDG_CONFIG_HOME=$work/config-ok "$bin/startup_quendrix" --ok 2>/dev/null | sed -n 's/^ok_to_first_results_us //p' >>"$work/ok.txt"
done

echo "== start-up: hyperfine wall time ($rounds rounds x $runs runs, $warmup warm-ups),"
echo "   /usr/bin/time peak memory ($mem_runs runs each); OK to first results, cold ($ok_runs processes)"
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for r in range(1, rounds + 1):
    for result in json.load(open(f"{work}/round{r}.json"))["results"]:
        name = result["command"].rsplit("/", 1)[-1]
        times.setdefault(name, []).extend(result["times"])
memory = {}
for line in open(f"{work}/memory.txt"):
    name, kb = line.split()
    memory.setdefault(name, []).append(int(kb))
ms = {n: statistics.median(t) * 1000 for n, t in times.items()}
mb = {n: statistics.median(m) / 1024 for n, m in memory.items()}
for n in ("startup_empty", "startup_quendrix", "startup_text", "startup_plain"):
    t = sorted(times[n])
    print(f"{n:17s} wall median {ms[n]:6.2f} ms (min {t[0]*1000:.2f}, mean {statistics.mean(t)*1000:.2f}, "
          f"n={len(t)})  peak RSS median {mb[n]:6.2f} MiB (n={len(memory[n])})")
print(f"ratio quendrix/empty: wall {ms['startup_quendrix'] / ms['startup_empty']:.2f}, "
      f"peak memory {mb['startup_quendrix'] / mb['startup_empty']:.2f}")
print(f"ratio quendrix/text:  wall {ms['startup_quendrix'] / ms['startup_text']:.2f}, "
      f"peak memory {mb['startup_quendrix'] / mb['startup_text']:.2f}")
print(f"ratio quendrix/plain: wall {ms['startup_quendrix'] / ms['startup_plain']:.3f}, "
      f"peak memory {mb['startup_quendrix'] / mb['startup_plain']:.3f}")
ok = sorted(float(x) for x in open(f"{work}/ok.txt") if x.strip())
print(f"OK to first results, cold: median {statistics.median(ok) / 1000:.2f} ms "
      f"(min {ok[0] / 1000:.2f}, max {ok[-1] / 1000:.2f}, n={len(ok)})")
PY

echo "== phases of a run, ms since main was entered (medians of $ok_runs runs each)"
for mode in "" "--ok"; do
  for ((i = 0; i < ok_runs; ++i)); do
    XDG_CONFIG_HOME=$work/config-ok "$bin/startup_quendrix" --phases $mode 2>/dev/null | sed -n 's/^phase //p'
  done >"$work/phases$mode.txt"
  python3 - "$work/phases$mode.txt" <<'PY'
import statistics, sys
phases = {}
for line in open(sys.argv[1]):
    ms, _, name = line.strip().partition(" ms  ")
    phases.setdefault(name, []).append(float(ms))
for name, values in phases.items():
    print(f"{statistics.median(values):8.2f}  {name}")
PY
done

# The two Google Benchmarks put the settings file in a new folder under
# $TMPDIR. OK writes that file and syncs it to disk before the main window
# opens; on tmpfs (/dev/shm) the sync costs nothing, which shows its share.
gb=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
echo "== OK to first results, warm, Qt backend (ok_bench)"
"$bin/ok_bench" "${gb[@]}" 2>/dev/null
echo "== OK and format change, headless backend (actions_bench)"
"$bin/actions_bench" "${gb[@]}" 2>/dev/null
if [[ -d /dev/shm && -w /dev/shm ]]; then
  echo "== OK with the settings folder on tmpfs (/dev/shm)"
  TMPDIR=/dev/shm "$bin/ok_bench" "${gb[@]}" 2>/dev/null | grep median
  TMPDIR=/dev/shm "$bin/actions_bench" --benchmark_filter=Ok "${gb[@]}" 2>/dev/null | grep median
fi
echo "== a person's actions in the main window, Qt backend, against a bare widget and the same change made directly (action_latency)"
"$bin/action_latency" "$latency_rounds" 2>/dev/null
