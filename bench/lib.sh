# Helpers for bench/run's sections: timing with hyperfine, and Markdown out of its medians.
# Each section prints its tables; a target's verdict also goes to "$DATA/targets.md".

RUNS=${BENCH_RUNS:-15}

# time_commands NAME LABEL COMMAND [LABEL COMMAND ...]: every command side by side, the
# medians kept in "$DATA/NAME.csv". After the warm-ups, RUNS rounds each run every command
# once, each round starting from the next command, so that a shared machine that slows down
# or speeds up meanwhile weighs on all of them alike rather than on whichever ran then.
# Commands run without a shell; a failing exit status is allowed (grep's "no match").
time_commands() {
  local name=$1
  shift
  local labels=() commands=()
  while [[ $# -gt 0 ]]; do
    labels+=("$1")
    commands+=("$2")
    shift 2
  done
  local count=${#labels[@]} round i at arguments label
  arguments=()
  for ((i = 0; i < count; i++)); do arguments+=(-n "${labels[i]}" "${commands[i]}"); done
  hyperfine -N -i --style none --warmup 3 --runs 1 "${arguments[@]}" >/dev/null
  local times=$DATA/$name.times
  : >"$times"
  for ((round = 0; round < RUNS; round++)); do
    arguments=()
    for ((i = 0; i < count; i++)); do
      at=$(((round + i) % count))
      arguments+=(-n "${labels[at]}" "${commands[at]}")
    done
    hyperfine -N -i --style none --runs 1 --export-csv "$DATA/$name.round.csv" \
      "${arguments[@]}" >/dev/null
    tail -n +2 "$DATA/$name.round.csv" >>"$times"
  done
  echo "command,mean,stddev,median" >"$DATA/$name.csv"
  for label in "${labels[@]}"; do
    echo "$label,,,$(awk -F, -v label="$label" '$1 == label { print $4 }' "$times" | middle)" \
      >>"$DATA/$name.csv"
  done
}

# middle: the median of the numbers on standard input, one a line.
middle() {
  sort -g | awk '{ t[NR] = $1 } END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }'
}

# median NAME LABEL: the median in seconds.
median() {
  awk -F, -v label="$2" '$1 == label { print $4 }' "$DATA/$1.csv"
}

# ratio A B: A / B to two places.
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# times_table NAME OURS: one row per command, its median, the median of OURS over it and
# the least and greatest of that ratio in the rounds.
times_table() {
  local ours label seconds
  ours=$(median "$1" "$2")
  echo "| command | median | $2 ÷ command | rounds' spread |"
  echo "|---|---:|---:|---|"
  tail -n +2 "$DATA/$1.csv" | while IFS=, read -r label _ _ seconds; do
    awk -v label="$label" -v seconds="$seconds" -v ours="$ours" \
      -v spread="$(round_ratios "$1" "$2" "$label" | spread)" 'BEGIN {
        printf "| `%s` | %.1f ms | %.2f | %s |\n", label, seconds * 1000, ours / seconds, spread }'
  done
}

# benchmark_rows REPETITIONS PROGRAM [ARGUMENT ...]: the Google Benchmark program's CSV, a
# header, a row per repetition and the aggregates' rows; its log on standard error is dropped.
benchmark_rows() {
  local repetitions=$1
  shift
  "$@" --benchmark_format=csv --benchmark_repetitions="$repetitions" 2>/dev/null
}

# medians_of, repetitions_of: the rows of benchmark_rows on standard input that give the
# medians; the header and the rows of the repetitions themselves.
medians_of() { awk -F, '$1 ~ /_median"$/'; }
repetitions_of() { awk -F, 'NR == 1 || $1 !~ /_(mean|median|stddev|cv)"$/'; }

# benchmark_medians REPETITIONS PROGRAM [ARGUMENT ...]: the rows of the medians alone.
benchmark_medians() { benchmark_rows "$@" | medians_of; }

# round_ratios NAME A B: A's time ÷ B's in each round of time_commands NAME, one a line.
round_ratios() {
  awk -F, -v a="$2" -v b="$3" '$1 == a { ta[++na] = $4 } $1 == b { tb[++nb] = $4 }
    END { for (i = 1; i <= na && i <= nb; ++i) print ta[i] / tb[i] }' "$DATA/$1.times"
}

# least_greatest: the least and the greatest of the numbers on standard input, to two places;
# "none none" without any, which target takes for a failed measurement.
least_greatest() {
  sort -g | awk 'NR == 1 { least = $1 } { greatest = $1 }
    END { if (NR) printf "%.2f %.2f\n", least, greatest; else print "none none" }'
}

# spread: least_greatest written as a range.
spread() { least_greatest | sed 's/ /–/'; }

# search_memory FILE: what one search of FILE for an absent marker adds to a fresh process's
# peak resident set, in KiB: all of it, the file pages among it (the library's code paged in),
# and the rest, the search's own.
search_memory() {
  "$BIN/find_once" --memory SERIAL_NO= "$1" | awk '{ v[$1] = $2 } END {
    print v["resident_gain_kib"], v["file_pages_gain_kib"], v["resident_gain_kib"] - v["file_pages_gain_kib"] }'
}

# target TEXT VALUE OP LIMIT [LEAST GREATEST]: a verdict row (OP is <= or >=), in the section
# and the summary. With the spread of the rounds, the target is met only when the whole
# spread is on its side: a spread that crosses it is reported as missed, and so is a value
# that a failed measurement left empty.
target() {
  local verdict shown=$2
  verdict=$(awk -v v="$2" -v op="$3" -v l="$4" -v least="${5-$2}" -v greatest="${6-$2}" \
    'BEGIN { number = "^-?[0-9]+([.][0-9]+)?$"
             measured = v ~ number && least ~ number && greatest ~ number
             worst = op == "<=" ? (v > greatest ? v : greatest) : (v < least ? v : least)
             ok = op == "<=" ? worst <= l : worst >= l
             print measured && ok ? "met" : "MISSED" }')
  [[ $# -ge 6 ]] && shown="$2 [$5–$6]"
  local row="| $1 | $shown | $3 $4 | $verdict |"
  echo "$row" >>"$DATA/targets.md"
  echo
  echo "Target: $1 is $shown ($3 $4): $verdict."
}

# target_rounds TEXT NAME A B OP LIMIT: target over the median ratio A ÷ B of time_commands
# NAME, with the spread of its rounds.
target_rounds() {
  local value
  value=$(ratio "$(median "$2" "$3")" "$(median "$2" "$4")")
  # shellcheck disable=SC2046
  target "$1" "$value" "$5" "$6" $(round_ratios "$2" "$3" "$4" | least_greatest)
}
