#!/bin/bash
# Every figure of docs/speed.md in one run, the builds that are weighed
# against one another taken in turn: the benchmarks (x87 and software rows
# interleaved), the power in the whole program (x87 and software, in turn),
# the list of roots natively and under node (in turn, three rounds), and the
# page's figures (each against its reference in the same test). Run from the
# source folder after the README's test command and docs/speed.md's builds
# of the software type and the page; takes some ten minutes, most of them
# the whole program's pauses.
set -euo pipefail

x87=build/test
software=build/software-extended-bench
web=build/web
for needed in "$x87/bench/torvex_benchmarks" "$x87/main/torvex" "$x87/bench/torvex_list_timing" \
              "$software/main/torvex" "$software/bench/torvex_list_timing" \
              "$web/bench/torvex_list_timing.js" "$web/torvex.html"; do
  if [ ! -e "$needed" ]; then
    echo "figures.sh: $needed is missing; build it as docs/speed.md shows" >&2
    exit 1
  fi
done

echo "== $(git rev-parse --short HEAD 2>/dev/null || echo 'no commit'), $(nproc) processors," \
     "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
     "node $(node --version), $(chromium --version 2>/dev/null | head -1 || echo 'no chromium')"

echo "== The benchmarks"
taskset -c 0,1 "$x87/bench/torvex_benchmarks" \
  --benchmark_filter='BM_SineAndCosine|BM_Arc|BM_RootPower|BM_PowOfTheCLibrary|/x87/|/software/|WithTheCLibrary|WithPrintf|PowerThatRepeats' \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true 2>&1 | grep -E '_median'

echo "== The power of 0.6+0.8i in the whole program, seconds"
TIMEFORMAT=%R
for n in 2 2147483647; do
  for program in "$x87/main/torvex" "$software/main/torvex"; do
    printf '%s, n = %s: ' "$program" "$n"
    { time (printf '\n1\n1\n0.6\n0.8\n15\n%s\n' "$n" | taskset -c 0 "$program" > /dev/null); } 2>&1
  done
done

echo "== The list of 2,000,000 roots, natively and under node"
for _ in 1 2 3; do
  taskset -c 0,1 "$x87/bench/torvex_list_timing"
  taskset -c 0,1 "$software/bench/torvex_list_timing"
  taskset -c 0,1 node "$web/bench/torvex_list_timing.js"
done

echo "== The memory of a list of 2147483647 roots, twenty seconds into it"
printf '\n1\n1\n3\n4\n16\n2147483647\n' | "$x87/main/torvex" > /dev/null &
sleep 20
grep -E 'VmHWM|VmRSS' "/proc/$!/status"
kill "$!"
wait "$!" 2>/dev/null || true

echo "== The page"
ctest --test-dir "$web" -R 'StartAndSizeFigures|ALongListKeeps|ThePlaneDrawsTheFirst10000|AListOfTwoMillion' -V |
  grep -E 'bytes|median|roots' | grep -v -E 'SKIP|# Subtest'
