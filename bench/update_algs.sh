# update-algs over 10,000 and 100,000 algorithm files next to the sqlite3 shell running the
# same parameterised updates in one transaction, each on a fresh copy of the same database;
# at 300,000 files the peak memory alone.
# Needs BIN, TOOL and DATA.

echo "## Installed-algorithm update"
echo
echo "The database is the example one with a family-0 row for every file; each run starts from"
echo "a fresh copy of it. The shell's script clears the family's flags, then sets each file's"
echo "flag with \`.parameter set ?1\` and the set-flag statement, inside one transaction."

for files in 10000 100000 300000; do
  folder=$DATA/algorithms-$files
  mkdir "$folder"
  (cd "$folder" && seq -f 'alg%06g.elf' 0 $((files - 1)) | xargs touch)
  template=$DATA/template-$files.db
  "$TOOL" init-db "$template" >/dev/null
  names() { seq -f 'ALG%06g.ELF' 0 $((files - 1)); }
  { echo "BEGIN;"
    names | awk '{ printf "INSERT INTO Algorithm VALUES (\047%s\047, 0, 1, 0, 0);\n", $1 }'
    echo "COMMIT;"; } | sqlite3 "$template"
  script=$DATA/updates-$files.sql
  { echo "BEGIN;"
    echo "UPDATE Algorithm SET Installed = 0 WHERE Family = 0;"
    names | awk '{ printf ".parameter set ?1 \047%s\047\n", $1
                   print "UPDATE Algorithm SET Installed = 1 WHERE Family = 0 AND FileName = ?1;" }'
    echo "COMMIT;"; } >"$script"

  work=$DATA/work.db
  update="$TOOL update-algs $work $folder --family 0 --clear"
  if ((files <= 100000)); then
    runs=$((files > 10000 ? 10 : RUNS))
    hyperfine -N --style none --warmup 1 --runs "$runs" --prepare "cp $template $work" \
      --export-csv "$DATA/update-$files.csv" --export-json "$DATA/update-$files.json" \
      -n "vantrel update-algs" "$update" -n "sqlite3 shell" "sqlite3 $work '.read $script'" >&2
    # Every run's time as time_commands keeps its rounds': the i-th run of one command is
    # paired with the i-th of the other.
    jq -r '.results[] | .command as $command | .times[] | "\($command),,,\(.)"' \
      "$DATA/update-$files.json" >"$DATA/update-$files.times"
  fi
  # Peak resident memory, the greatest of three runs of each.
  : >"$DATA/peaks-$files"
  for run in 1 2 3; do
    cp "$template" "$work"
    tool_peak=$(/usr/bin/time -f %M $update 2>&1 >/dev/null | tail -1)
    cp "$template" "$work"
    shell_peak=$(/usr/bin/time -f %M sqlite3 "$work" ".read $script" 2>&1 >/dev/null | tail -1)
    echo "$tool_peak $shell_peak" >>"$DATA/peaks-$files"
  done
  read -r tool_peak shell_peak < <(awk '$1 > t { t = $1 } $2 > s { s = $2 } END { print t, s }' \
    "$DATA/peaks-$files")
  echo
  echo "### $files files"
  echo
  if ((files <= 100000)); then
    times_table "update-$files" "vantrel update-algs"
    echo
  fi
  awk -v tool="$tool_peak" -v shell="$shell_peak" 'BEGIN {
      printf "Peak resident memory, the greatest of three runs: update-algs %.1f MiB, sqlite3 shell %.1f MiB.\n",
        tool / 1024, shell / 1024 }'
  rm -rf "$folder" "$template" "$script"
done
# The tool's runs at both sizes, the first of each paired with the first of the other.
tool_runs() { awk -F, '$1 == "vantrel update-algs" { print $4 }' "$DATA/update-$1.times"; }
paste <(tool_runs 100000) <(tool_runs 10000) | awk 'NF == 2 { print $1 / $2 }' >"$DATA/update.ratios"
target_rounds "update-algs ÷ sqlite3 shell, 10,000 files" update-10000 "vantrel update-algs" \
  "sqlite3 shell" "<=" 1.5
# shellcheck disable=SC2046
target "update-algs, 100,000 files ÷ 10,000 files" \
  "$(ratio "$(median update-100000 "vantrel update-algs")" "$(median update-10000 "vantrel update-algs")")" \
  "<=" 12 $(least_greatest <"$DATA/update.ratios")
target "update-algs peak resident memory, 300,000 files, MiB" \
  "$(awk -v kib="$tool_peak" 'BEGIN { printf "%.1f", kib / 1024 }')" "<=" 40
echo
TMPDIR=$DATA benchmark_medians 3 "$BIN/update_installed_algs_bench" |
  awk -F, '{
      printf "In process, the call alone (Google Benchmark, median of 3): %.1f ms for 10,000 files.\n", $3 }'
