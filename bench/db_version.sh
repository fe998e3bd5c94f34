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
echo "| calls in a row | first tenth, per call | last tenth, per call | resident growth, second half | descriptor growth, second half |"
echo "|---:|---:|---:|---:|---:|"
"$BIN/db_version_bench" --benchmark_filter=BM_CallsInARow --benchmark_format=csv 2>/dev/null |
  awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i } next }
    { split($1, part, "/")
      printf "%s %s %s %s %s\n", part[2], $column["first_tenth_us"], $column["last_tenth_us"],
        $column["rss_growth_kib"], $column["descriptor_growth"] }' >"$DATA/calls.txt"
awk '{ printf "| %d | %.0f µs | %.0f µs | %d KiB | %d |\n", $1, $2, $3, $4, $5 }' "$DATA/calls.txt"
read -r _ first last _ descriptors < <(awk '$1 == 1000' "$DATA/calls.txt")
target "1,000 calls: last tenth ÷ first tenth, time per call" "$(ratio "$last" "$first")" "<=" 1.2
target "1,000 calls: descriptors gained in the second half" "$descriptors" "<=" 0
read -r _ _ _ kib _ < <(awk '$1 == 10000' "$DATA/calls.txt")
target "10,000 calls: resident KiB gained in the second half" "$kib" "<=" 0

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
