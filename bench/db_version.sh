# GetDbVersionNumbers in process: one call, open to shutdown, and calls in a row.
# Needs BIN and DATA.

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
