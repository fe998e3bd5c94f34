# update-algs over 10,000 and 100,000 algorithm files next to the sqlite3 shell running the
# same parameterised updates in one transaction, each on a fresh copy of the same database.
# Needs BIN, TOOL and DATA.

echo "## Installed-algorithm update"
echo
echo "The database is the example one with a family-0 row for every file; each run starts from"
echo "a fresh copy of it. The shell's script clears the family's flags, then sets each file's"
echo "flag with \`.parameter set ?1\` and the set-flag statement, inside one transaction."

for files in 10000 100000; do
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
  runs=$((files > 10000 ? 10 : RUNS))
  hyperfine -N --style none --warmup 1 --runs "$runs" --prepare "cp $template $work" \
    --export-csv "$DATA/update-$files.csv" -n "vantrel update-algs" "$update" \
    -n "sqlite3 shell" "sqlite3 $work '.read $script'" >&2
  cp "$template" "$work"
  tool_peak=$(/usr/bin/time -f %M $update 2>&1 >/dev/null | tail -1)
  cp "$template" "$work"
  shell_peak=$(/usr/bin/time -f %M sqlite3 "$work" ".read $script" 2>&1 >/dev/null | tail -1)
  echo
  echo "### $files files"
  echo
  times_table "update-$files" "vantrel update-algs"
  echo
  awk -v tool="$tool_peak" -v shell="$shell_peak" 'BEGIN {
      printf "Peak resident memory: update-algs %.1f MiB, sqlite3 shell %.1f MiB.\n",
        tool / 1024, shell / 1024 }'
done
target "update-algs ÷ sqlite3 shell, 10,000 files" \
  "$(ratio "$(median update-10000 "vantrel update-algs")" "$(median update-10000 "sqlite3 shell")")" \
  "<=" 1.5
target "update-algs, 100,000 files ÷ 10,000 files" \
  "$(ratio "$(median update-100000 "vantrel update-algs")" "$(median update-10000 "vantrel update-algs")")" \
  "<=" 12
echo
TMPDIR=$DATA benchmark_medians 3 "$BIN/update_installed_algs_bench" |
  awk -F, '{
      printf "In process, the call alone (Google Benchmark, median of 3): %.1f ms for 10,000 files.\n", $3 }'
