# The marker search on a cold 1 GiB file next to dd reading it in 1 MiB blocks, on a device
# with Linux's default read-ahead of 128 KiB: a loop device over a file, with a file system of
# its own, passing its requests to the disk as they come (direct I/O), not through a second
# page cache whose own read-ahead would hide their size. Needs root (loop devices, mount);
# says so and measures nothing without it.
# Needs BIN and DATA, and the text of marker_search.sh.

echo "## Marker search on a cold file"
echo
cold_ready=0
if [[ $(id -u) -eq 0 ]] && command -v losetup >/dev/null && command -v mkfs.ext4 >/dev/null; then
  image=$DATA/cold.img
  mountpoint=$DATA/cold
  truncate -s 1100M "$image"
  mkfs.ext4 -q -F "$image"
  mkdir "$mountpoint"
  if loop=$(losetup --direct-io=on --find --show "$image" 2>/dev/null) &&
    mount "$loop" "$mountpoint" 2>/dev/null; then
    cold_ready=1
  elif [[ -n ${loop:-} ]]; then
    losetup -d "$loop"
  fi
fi

if ((cold_ready == 0)); then
  echo "Not measured: this needs root and a loop device that can be mounted, and the run had"
  echo "neither."
else
  cold_cleanup() {
    umount "$mountpoint" || true
    losetup -d "$loop" || true
  }
  trap 'cold_cleanup; rm -rf "$DATA"' EXIT
  # After the mount and the direct I/O, either of which may set it anew.
  echo 128 >"/sys/block/${loop#/dev/}/queue/read_ahead_kb"
  read_ahead=$(cat "/sys/block/${loop#/dev/}/queue/read_ahead_kb")
  direct=$(losetup --noheadings --output DIO "$loop" | tr -d ' ')
  cold=$mountpoint/text.txt
  cp "$text" "$cold"
  sync
  # The file's pages and the image's (dd's nocache is POSIX_FADV_DONTNEED over the whole
  # file), so that neither cache serves the reads.
  drop_cache() {
    dd if="$cold" iflag=nocache count=0 status=none
    dd if="$image" iflag=nocache count=0 status=none
  }
  : >"$DATA/cold.rounds"
  for ((round = 0; round < RUNS; round++)); do
    for ((i = 0; i < 2; i++)); do
      drop_cache
      start=$(date +%s%N)
      if (((round + i) % 2 == 0)); then
        "$BIN/find_once" SERIAL_NO= "$cold" >/dev/null
        search=$(($(date +%s%N) - start))
      else
        dd if="$cold" of=/dev/null bs=1M status=none
        dd_time=$(($(date +%s%N) - start))
      fi
    done
    echo "$search $dd_time" >>"$DATA/cold.rounds"
  done
  drop_cache
  read -r gain code own < <(search_memory "$cold")
  search_ms=$(awk '{ print $1 / 1e6 }' "$DATA/cold.rounds" | middle)
  dd_ms=$(awk '{ print $2 / 1e6 }' "$DATA/cold.rounds" | middle)
  echo "The 1 GiB text of the marker search on an ext4 file system of its own, on a loop device"
  echo "over a file with its read-ahead at $read_ahead KiB and direct I/O $([[ $direct == 1 ]] && echo on || echo "off (refused)"),"
  echo "the page cache of the file and of the image dropped (\`POSIX_FADV_DONTNEED\`) before each"
  echo "run; $RUNS rounds, taking turns at going first. Medians: \`find_once\` $search_ms ms,"
  echo "\`dd bs=1M\` $dd_ms ms. The disk under the image is the machine's own, whose host may"
  echo "cache it: cold here is the page cache's cold, not necessarily the disk's. The search added"
  echo "$gain KiB to its process's peak resident set: $code KiB of it the library's code paged in,"
  echo "$own KiB its storage and stack."
  # shellcheck disable=SC2046
  target "cold 1 GiB: search ÷ \`dd bs=1M\`" "$(ratio "$search_ms" "$dd_ms")" "<=" 1.15 \
    $(awk '{ print $1 / $2 }' "$DATA/cold.rounds" | least_greatest)
  target "resident memory added by a cold 1 GiB search, KiB" "$gain" "<=" 1024
  cold_cleanup
  trap 'rm -rf "$DATA"' EXIT
fi
