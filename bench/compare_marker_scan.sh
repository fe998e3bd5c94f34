#!/usr/bin/env bash
# The marker search on a 1 GiB text file next to grep -F and a memchr pass over the same file.
# Usage: compare_marker_scan.sh BENCH_BINARY [FILE]  (FILE is written when missing)
set -euo pipefail
bench=${1:?path of marker_scan_bench}
file=${2:-${TMPDIR:-/tmp}/vantrel-bench-text-1GiB.txt}

if [[ ! -f $file ]]; then
  # Lower-case words, blanks and line feeds, as the benchmark writes them.
  python3 - "$file" <<'PY'
import os, sys
table = bytes((b'abcdefghijklmnopqrstuvwxyz     \n')[i % 32] for i in range(256))
with open(sys.argv[1], 'wb') as out:
    for _ in range(1024):
        out.write(os.urandom(1 << 20).translate(table))
PY
fi
cat "$file" >/dev/null  # into the page cache, as for the benchmark's repeated runs

best_of_three() {
  local best=""
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null || true
    end=$(date +%s.%N)
    best=$(echo "$start $end ${best:-1e9}" | awk '{t = $2 - $1; print (t < $3 ? t : $3)}')
  done
  echo "$best"
}

size_mib=$(( $(stat -c %s "$file") / 1048576 ))
for marker in BUILD_ID= qwertyzxv; do
  seconds=$(best_of_three grep -F -c "$marker" "$file")
  awk -v m="$marker" -v s="$seconds" -v n="$size_mib" \
    'BEGIN { printf "grep -F -c %-10s %8.1f ms  %8.0f MiB/s\n", m, s * 1000, n / s }'
done
VANTREL_BENCH_FILE=$file "$bench" --benchmark_filter='BM_Text_' --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
