# The marker search on a 1 GiB text in the page cache next to grep -F, rg -F and a memchr
# pass that reads the file as the search does; the resident memory a search adds; the DLL
# under Wine next to libvantrel.so; the worst inputs next to the ordinary case at 64 MiB.
# Needs BIN (the benchmark programs), TOOL and DATA; WINDOWS_BUILD for the DLL's row.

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
echo "\`memchr_pass\` reads the file as the library does, chunk by chunk into storage of its"
echo "own of the same size, and looks for a byte it lacks with \`memchr\` over each chunk: the"
echo "limit for a search that reads. Each process reads the whole file, so the times include the"
echo "kernel's copying of 1 GiB out of the page cache. One thread each; \`grep\` and \`rg\` are"
echo "given \`-j1\` where they take it. \`find_once\` is one \`SubStringFind\` call as a program,"
echo "which unlike the tool can leave out the error buffer."

# The first two are the targets' cases; the third has a marker of the text's own letters, so
# that the skip byte turns up every 32 bytes or so.
for case in "absent SERIAL_NO=" "at the end BUILD_ID=" "absent, of common letters qwertyzxv"; do
  marker=${case##* }
  label=${case% *}
  name=find-${marker//[^a-zA-Z]/}
  time_commands "$name" \
    "vantrel find" "$TOOL find $marker $text" \
    "grep -F" "grep -F -c $marker $text" \
    "rg -F" "rg -F -j1 -c $marker $text" \
    memchr_pass "$BIN/memchr_pass Q $text"
  echo
  echo "### 1 GiB text, marker $label: \`$marker\`"
  echo
  times_table "$name" "vantrel find"
  [[ $label == absent,* ]] && continue
  echo
  echo "A search that reads can be no faster than \`memchr_pass\`, which takes" \
    "$(ratio "$(median "$name" memchr_pass)" "$(median "$name" "grep -F")")" \
    "[$(round_ratios "$name" memchr_pass "grep -F" | spread)] times as long as \`grep -F\` here."
  target_rounds "search ÷ \`grep -F\`, marker $label" "$name" "vantrel find" "grep -F" "<=" 1.0
  target_rounds "search ÷ \`rg -F\`, marker $label" "$name" "vantrel find" "rg -F" "<=" 1.0
  target_rounds "speed of the search ÷ speed of the memchr pass, marker $label" \
    "$name" memchr_pass "vantrel find" ">=" 0.7
done

echo
echo "### Resident memory of a search, 1 GiB text"
echo
read -r gain code own < <(search_memory "$text")
echo "The process's peak resident set after one search, less its resident set before: $gain KiB,"
echo "of which $code KiB are file pages, the library's code paged in by its first call (the search"
echo "maps no file), and $own KiB the search's storage and stack. A mapping of the whole file would"
echo "add the file's size once its pages are read."
target "resident memory added by a 1 GiB search, KiB" "$gain" "<=" 1024

if [[ -n ${WINDOWS_BUILD:-} ]]; then
  wine_env=(env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$WINDOWS_BUILD/wine-prefix"
    WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
  # One server for the prefix throughout, rather than one that quits between processes
  # and refuses a client that comes meanwhile.
  "${wine_env[@]}" wineserver -p
  windows_text=$("${wine_env[@]}" winepath -w "$text")
  # Rounds of one process for each side, the sides taking turns at going first; each process
  # gives the median of its seven passes, without the program's start (Wine's is long). The
  # Wine-only peer maps and scans the file as the DLL does, without the DLL.
  rounds=$((RUNS > 9 ? RUNS : 9))
  : >"$DATA/dll.rounds"
  for ((round = 0; round < rounds; round++)); do
    native='' dll='' peer=''
    for ((i = 0; i < 3; i++)); do
      case $(((round + i) % 3)) in
        0) native=$("$find" --repeat 7 SERIAL_NO= "$text" | awk '$1 == "median_ms" { print $2 }') ;;
        1) dll=$("${wine_env[@]}" wine "$WINDOWS_BUILD/bench/find_once.exe" --repeat 7 SERIAL_NO= \
             "$windows_text" | tr -d '\r' | awk '$1 == "median_ms" { print $2 }') ;;
        2) peer=$("${wine_env[@]}" wine "$WINDOWS_BUILD/bench/map_scan_win32.exe" 7 \
             "$windows_text" | tr -d '\r' | awk '$1 == "median_ms" { print $2 }') ;;
      esac
    done
    echo "$native $dll $peer" >>"$DATA/dll.rounds"
  done
  "${wine_env[@]}" wineserver -k
  column_median() { awk -v c="$1" '{ print $c }' "$DATA/dll.rounds" | middle; }
  column_ratios() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$DATA/dll.rounds"; }
  native=$(column_median 1)
  dll=$(column_median 2)
  peer=$(column_median 3)
  echo
  echo "### The DLL under Wine, 1 GiB text, marker absent"
  echo
  echo "Each process passes over the file seven times and gives the median; $rounds processes of"
  echo "each side, taking turns, and the median of their figures: \`Vantrel.dll\` under Wine"
  echo "$dll ms, \`libvantrel.so\` $native ms, and the Wine-only peer that maps the file in views of"
  echo "16 MiB and scans them with SSE2 as the DLL does, without the DLL, $peer ms. The peer ÷"
  echo "\`libvantrel.so\` is the part of the gap that is Wine's mapping of the file:"
  echo "$(ratio "$peer" "$native") [$(column_ratios 3 1 | spread)], which is"
  echo "$(awk -v d="$dll" -v n="$native" -v p="$peer" 'BEGIN {
      printf "%.0f%%", (d > n ? 100 * (p - n) / (d - n) : 100) }') of the DLL's time beyond \`libvantrel.so\`'s; the rest is the DLL's own code."
  # shellcheck disable=SC2046
  target "\`Vantrel.dll\` under Wine ÷ \`libvantrel.so\`" "$(ratio "$dll" "$native")" "<=" 1.5 \
    $(column_ratios 2 1 | least_greatest)
  # shellcheck disable=SC2046
  target "\`Vantrel.dll\` ÷ Wine-only map-and-scan, both under Wine" "$(ratio "$dll" "$peer")" \
    "<=" 1.5 $(column_ratios 2 3 | least_greatest)
fi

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
target_rounds "long marker in a run ÷ ordinary case" worst "1000 a then b in a run of a" \
  "ordinary: SERIAL_NO= in text" "<=" 3.0
target_rounds "whole string without terminator ÷ ordinary case" worst \
  "whole string without error buffer: aa in a run of a" "ordinary: SERIAL_NO= in text" "<=" 3.0

echo
echo "### In process, the mapping made for each search (Google Benchmark)"
echo
echo "| benchmark | median | speed |"
echo "|---|---:|---:|"
TMPDIR=$DATA VANTREL_BENCH_FILE=$text benchmark_medians 5 "$BIN/marker_scan_bench" |
  awk -F, '{
      gsub(/"/, "", $1); sub(/_median$/, "", $1)
      printf "| %s | %.1f ms | %.1f GiB/s |\n", $1, $3, $6 / 2 ^ 30 }'
