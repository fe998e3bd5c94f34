# The marker search over many small files from one C host, one call per file, next to grep
# and rg over the same folder: the cost of a call where the file is small. Needs BIN and DATA.

small=$DATA/small
mkdir "$small"
"$BIN/make_files" "$small" 20000 >"$DATA/small.list"
cat "$small"/* >/dev/null
files=$(wc -l <"$DATA/small.list")
bytes=$(du -sb "$small" | cut -f1)

time_commands small \
  "find_each" "$BIN/find_each SERIAL_NO= $DATA/small.list" \
  "grep -r -F -l -a" "grep -r -F -l -a SERIAL_NO= $small" \
  "rg -F -l -j1 -a" "rg -F -l -j1 -a SERIAL_NO= $small"

# What one call costs the system beyond the host's own start: a run over an empty list is
# taken away.
: >"$DATA/empty.list"
syscalls() {
  strace -f -c -o "$DATA/strace.txt" "$BIN/find_each" SERIAL_NO= "$1" >/dev/null
  awk '$NF == "total" { print $4 }' "$DATA/strace.txt"
}
faults() { /usr/bin/time -f %R "$BIN/find_each" SERIAL_NO= "$1" 2>&1 >/dev/null | tail -1; }
per_call_syscalls=$(awk -v a="$(syscalls "$DATA/small.list")" -v b="$(syscalls "$DATA/empty.list")" \
  -v n="$files" 'BEGIN { printf "%.2f", (a - b) / n }')
per_call_faults=$(awk -v a="$(faults "$DATA/small.list")" -v b="$(faults "$DATA/empty.list")" \
  -v n="$files" 'BEGIN { printf "%.2f", (a - b) / n }')

echo "## Marker search over many small files"
echo
echo "$files files of random bytes, 4 KiB to 256 KiB evenly on a logarithmic scale (as firmware"
echo "images are), $((bytes >> 20)) MiB in all, in the page cache, the marker absent. \`find_each\` is a C"
echo "host linking \`libvantrel.so\` that calls \`SubStringFind\` once per file of a list;"
echo "\`grep\` and \`rg\` search the folder with one thread, each file to its end."
echo
times_table small find_each
echo
echo "Per call: $per_call_syscalls system calls (\`strace -c\`) and $per_call_faults page faults"
echo "(\`/usr/bin/time\`), beyond those of the host over an empty list."
target_rounds "many small files: search ÷ \`grep -r -F -l -a\`" small find_each "grep -r -F -l -a" "<=" 1.0
target_rounds "many small files: search ÷ \`rg -F -l -j1 -a\`" small find_each "rg -F -l -j1 -a" "<=" 1.3
target "many small files: system calls per call" "$per_call_syscalls" "<=" 7
target "many small files: page faults per call" "$per_call_faults" "<=" 1
rm -rf "$small"
