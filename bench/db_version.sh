# GetDbVersionNumbers in process: one call, open to shutdown, and calls in a row; both
# read-only exports next to a C program doing the same through SQLite.
# Needs BIN, TOOL and DATA.

echo "## Schema version query"
echo
benchmark_medians 5 "$BIN/db_version_bench" --benchmark_filter=BM_GetDbVersionNumbers |
  awk -F, '{
      printf "One call, from opening the database to shutting the engine down: median %.0f µs", $3
      print " (Google Benchmark, 5 repetitions)." }'
echo
echo "Calls in a row, $RUNS repetitions in one process: the medians of the tenths' time per call,"
echo "the greatest growths of the second half."
echo
echo "| calls in a row | first tenth, per call | last tenth, per call | resident growth, second half | descriptor growth, second half |"
echo "|---:|---:|---:|---:|---:|"
benchmark_rows "$RUNS" "$BIN/db_version_bench" --benchmark_filter=BM_CallsInARow | repetitions_of |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i } next }
    { split($1, part, "/")
      printf "%s %s %s %s %s\n", part[2], $column["first_tenth_us"], $column["last_tenth_us"],
        $column["rss_growth_kib"], $column["descriptor_growth"] }' >"$DATA/calls.txt"
# calls_column CALLS FIELD: that field of every repetition of CALLS calls, one a line.
calls_column() { awk -v calls="$1" -v field="$2" '$1 == calls { print $field }' "$DATA/calls.txt"; }
greatest() { sort -g | tail -n 1; }
for calls in 1000 10000; do
  awk -v calls="$calls" -v first="$(calls_column "$calls" 2 | middle)" \
    -v last="$(calls_column "$calls" 3 | middle)" -v kib="$(calls_column "$calls" 4 | greatest)" \
    -v descriptors="$(calls_column "$calls" 5 | greatest)" 'BEGIN {
      printf "| %d | %.0f µs | %.0f µs | %d KiB | %d |\n", calls, first, last, kib, descriptors }'
done
# shellcheck disable=SC2046
target "1,000 calls: last tenth ÷ first tenth, time per call" \
  "$(ratio "$(calls_column 1000 3 | middle)" "$(calls_column 1000 2 | middle)")" "<=" 1.2 \
  $(awk '$1 == 1000 { print $3 / $2 }' "$DATA/calls.txt" | least_greatest)
target "1,000 calls: descriptors gained in the second half" "$(calls_column 1000 5 | greatest)" "<=" 0
target "10,000 calls: resident KiB gained in the second half" "$(calls_column 10000 4 | greatest)" "<=" 0

echo
echo "### One call next to SQLite's own"
echo
echo "\`db_calls\` times, in one process and in alternating rounds of 300 calls each, the export"
echo "beside a C program's own read-only open, query and close through SQLite (for"
echo "\`GetAlgMinSysVer\` the stored query's text looked up by name first, as the export does);"
echo "$RUNS rounds."
echo
echo "| export | per call | SQLite's own | ratio | rounds' spread |"
echo "|---|---:|---:|---:|---|"
"$TOOL" init-db "$DATA/calls.db" >/dev/null
for export in versions min-sys-ver; do
  "$BIN/db_calls" "$export" "$DATA/calls.db" "$RUNS" 300 >"$DATA/calls-$export.txt"
  read -r ours peer value least greatest < <(awk '{ v[$1] = $2 } END {
      print v["ours_us"], v["peer_us"], v["ratio_median"], v["ratio_min"], v["ratio_max"] }' \
    "$DATA/calls-$export.txt")
  name=$([[ $export == versions ]] && echo GetDbVersionNumbers || echo GetAlgMinSysVer)
  echo "| \`$name\` | $ours µs | $peer µs | $value | $least–$greatest |"
  echo "$name $value $least $greatest" >>"$DATA/calls.targets"
done
while read -r name value least greatest; do
  target "\`$name\` ÷ SQLite's own open, query and close" "$value" "<=" 1.1 "$least" "$greatest"
done <"$DATA/calls.targets"
