# Scrambler throughput by text size, in process. Needs BIN and DATA.

echo "## Scrambler"
echo
echo "Medians of 5 repetitions (Google Benchmark); the cost per byte should stay flat from 1 KiB."
echo
echo "| call | text | median | per byte | speed |"
echo "|---|---:|---:|---:|---:|"
benchmark_rows 5 "$BIN/scrambler_bench" >"$DATA/scrambler.csv"
# Rows of call, text size in bytes and time in nanoseconds, from the benchmark's rows.
scrambler_rows() {
  awk -F, '$1 != "name" {
      split($1, part, /[\/_"]/)
      unit = $5 == "us" ? 1e3 : $5 == "ms" ? 1e6 : $5 == "s" ? 1e9 : 1
      print part[2], part[3], $3 * unit
    }'
}
medians_of <"$DATA/scrambler.csv" | scrambler_rows >"$DATA/scrambler.txt"
repetitions_of <"$DATA/scrambler.csv" | scrambler_rows >"$DATA/scrambler-repetitions.txt"
awk '{
    size = $2 >= 1048576 ? $2 / 1048576 " MiB" : $2 >= 1024 ? $2 / 1024 " KiB" : $2 " B"
    printf "| %s | %s | %.3f ms | %.1f ns | %.1f MiB/s |\n", $1, size, $3 / 1e6, $3 / $2,
      $2 / ($3 / 1e9) / 1048576
  }' "$DATA/scrambler.txt"
# flatness CALL: the largest cost per byte over the smallest from 1 KiB on, of the rows on
# standard input taken in turn as repetitions (the n-th row of each size is repetition n).
flatness() {
  awk -v call="$1" '$1 == call && $2 >= 1024 {
      n = ++seen[$2]
      perByte = $3 / $2
      if (!(n in least) || perByte < least[n]) least[n] = perByte
      if (perByte > greatest[n]) greatest[n] = perByte
    } END { for (n in least) printf "%.4f\n", greatest[n] / least[n] }'
}
for call in encrypt decrypt; do
  # shellcheck disable=SC2046
  target "$call: largest ÷ smallest cost per byte, 1 KiB to 16 MiB" \
    "$(flatness "$call" <"$DATA/scrambler.txt" | awk '{ printf "%.2f", $1 }')" "<=" 1.5 \
    $(flatness "$call" <"$DATA/scrambler-repetitions.txt" | least_greatest)
done
