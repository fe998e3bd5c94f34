# Scrambler throughput by text size, in process. Needs BIN and DATA.

echo "## Scrambler"
echo
echo "Medians of 5 repetitions (Google Benchmark); the cost per byte should stay flat from 1 KiB."
echo
echo "| call | text | median | per byte | speed |"
echo "|---|---:|---:|---:|---:|"
# Rows of call, text size in bytes, median in nanoseconds.
benchmark_medians 5 "$BIN/scrambler_bench" |
  awk -F, '{
      split($1, part, /[\/_"]/)
      unit = $5 == "us" ? 1e3 : $5 == "ms" ? 1e6 : $5 == "s" ? 1e9 : 1
      print part[2], part[3], $3 * unit
    }' >"$DATA/scrambler.txt"
awk '{
    size = $2 >= 1048576 ? $2 / 1048576 " MiB" : $2 >= 1024 ? $2 / 1024 " KiB" : $2 " B"
    printf "| %s | %s | %.3f ms | %.1f ns | %.1f MiB/s |\n", $1, size, $3 / 1e6, $3 / $2,
      $2 / ($3 / 1e9) / 1048576
  }' "$DATA/scrambler.txt"
for call in encrypt decrypt; do
  spread=$(awk -v call="$call" '$1 == call && $2 >= 1024 {
      perByte = $3 / $2
      if (min == "" || perByte < min) min = perByte
      if (perByte > max) max = perByte
    } END { printf "%.2f", max / min }' "$DATA/scrambler.txt")
  target "$call: largest ÷ smallest cost per byte, 1 KiB to 16 MiB" "$spread" "<=" 1.5
done
