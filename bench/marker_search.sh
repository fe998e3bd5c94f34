# The marker search on a 1 GiB text in the page cache next to grep -F, rg -F and a memchr
# pass over the same mapping; its worst inputs next to the ordinary case at 64 MiB.
# Needs BIN (the benchmark programs), TOOL and DATA.

text=$DATA/text.txt
# Lower-case words, blanks and line feeds, and at the very end a marker and a line feed.
letters='abcdefghijklmnopqrstuvwxyz     '$'\n'
table="$letters$letters$letters$letters$letters$letters$letters$letters"
head -c 1G /dev/urandom | LC_ALL=C tr '\000-\377' "$table" >"$text"
printf 'BUILD_ID=4711\n' >>"$text"
head -c 64M "$text" >"$DATA/text-64MiB.txt"
head -c 64M /dev/zero | tr '\0' a >"$DATA/run.txt"
cat "$text" >/dev/null

find=$BIN/find_once
echo "## Marker search"
echo
echo "\`memchr_pass\` maps the file as the library does, with the same helper threads faulting"
echo "its pages in ahead of the reader and dropping them in parallel at the end, and looks for a"
echo "byte it lacks with one \`memchr\`. Each process maps or reads the whole file, so the times"
echo "include the kernel's work on 1 GiB of page cache. \`find_once\` is one \`SubStringFind\`"
echo "call as a program, which unlike the tool can leave out the error buffer."

# The first two are the targets' cases; the third has a marker of the text's own letters, so
# that the skip byte turns up every 32 bytes or so.
for case in "absent SERIAL_NO=" "at the end BUILD_ID=" "absent, of common letters qwertyzxv"; do
  marker=${case##* }
  label=${case% *}
  name=find-${marker//[^a-zA-Z]/}
  time_commands "$name" \
    "vantrel find" "$TOOL find $marker $text" \
    "grep -F" "grep -F -c $marker $text" \
    "rg -F" "rg -F -c $marker $text" \
    memchr_pass "$BIN/memchr_pass Q $text"
  echo
  echo "### 1 GiB text, marker $label: \`$marker\`"
  echo
  times_table "$name" "vantrel find"
  [[ $label == absent,* ]] && continue
  echo
  echo "A search over the mapping can be no faster than \`memchr_pass\`, which takes" \
    "$(ratio "$(median "$name" memchr_pass)" "$(median "$name" "grep -F")") times as long as \`grep -F\` here."
  target "search ÷ \`grep -F\`, marker $label" \
    "$(ratio "$(median "$name" "vantrel find")" "$(median "$name" "grep -F")")" "<=" 1.0
  target "search ÷ \`rg -F\`, marker $label" \
    "$(ratio "$(median "$name" "vantrel find")" "$(median "$name" "rg -F")")" "<=" 1.2
  target "search ÷ memchr pass, marker $label" \
    "$(ratio "$(median "$name" "vantrel find")" "$(median "$name" memchr_pass)")" "<=" 2.0
done

long=$(printf 'a%.0s' $(seq 1000))b
time_commands worst \
  "ordinary: SERIAL_NO= in text" "$find SERIAL_NO= $DATA/text-64MiB.txt" \
  "1000 a then b in a run of a" "$find $long $DATA/run.txt" \
  "whole string without error buffer: aa in a run of a" "$find --whole --no-error-buffer aa $DATA/run.txt" \
  "ba in a run of a" "$find ba $DATA/run.txt" \
  "memchr pass over the run" "$BIN/memchr_pass b $DATA/run.txt"
echo
echo "### Worst inputs, 64 MiB"
echo
echo "A search that compares at every candidate would take hours on the first two."
echo
times_table worst "ordinary: SERIAL_NO= in text"
ordinary=$(median worst "ordinary: SERIAL_NO= in text")
target "long marker in a run ÷ ordinary case" \
  "$(ratio "$(median worst "1000 a then b in a run of a")" "$ordinary")" "<=" 3.0
target "whole string without terminator ÷ ordinary case" \
  "$(ratio "$(median worst "whole string without error buffer: aa in a run of a")" "$ordinary")" "<=" 3.0

echo
echo "### In process, the mapping made for each search (Google Benchmark)"
echo
echo "| benchmark | median | speed |"
echo "|---|---:|---:|"
TMPDIR=$DATA VANTREL_BENCH_FILE=$text benchmark_medians 5 "$BIN/marker_scan_bench" |
  awk -F, '{
      gsub(/"/, "", $1); sub(/_median$/, "", $1)
      printf "| %s | %.1f ms | %.1f GiB/s |\n", $1, $3, $6 / 2 ^ 30 }'
