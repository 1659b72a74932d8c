#!/usr/bin/env bash
# Times Zelto's put and get of a 1 GiB file against a local vsftpd, beside curl and lftp on the
# same server and file, and moves a file past 4 GiB whole once.
#
#   bench/run_transfer_bench.sh [BUILD_DIR] [RUNS]
#
# Needs root (vsftpd chroots its sessions), vsftpd, curl, lftp and GNU time; BUILD_DIR (default
# "build") must hold the built zelto_bench_transfer. All transfers are passive (the default of
# curl and lftp). Wall times include process start and login, for every tool alike.
#
# The 1 GiB files and the server's folder live in memory (BENCH_TMP, default /dev/shm), so that
# the disk writing back earlier runs does not decide the times; the local ends of the file past
# 4 GiB are on disk.
set -euo pipefail

BUILD=${1:-build}
RUNS=${2:-7}
BENCH="$BUILD/bench/zelto_bench_transfer"
SIZE=$((1024 * 1024 * 1024))
[ -x "$BENCH" ] || { echo "build $BENCH first" >&2; exit 2; }
for tool in curl lftp /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done

. "$(dirname "$0")/bench_lib.sh"
bench_workdir
DISK=$(mktemp -d)
EXTRA_DIRS=("$DISK")

echo "making a 1 GiB file of random bytes"
head -c "$SIZE" /dev/urandom > "$WORK/source.bin"

start_servers "$BENCH"
URL="ftp://anonymous:bench@127.0.0.1:$PORT"
echo "vsftpd on port $PORT, files in $MEM"

# run NAME COMMAND...: one timed run; appends "wall_s peak_rss_kib cpu_s" to $WORK/NAME. The CPU
# time (user + system) of the client says less about the server and more about the client, and
# a busy machine disturbs it less than the wall time.
run() {
  local name=$1; shift
  /usr/bin/time -f "%e %M %U %S" -o "$WORK/time.out" "$@" > /dev/null 2> "$WORK/err.out" \
    || { echo "$name failed:" >&2; cat "$WORK/err.out" >&2; exit 1; }
  awk '{printf "%s %s %.2f\n", $1, $2, $3 + $4}' "$WORK/time.out" >> "$WORK/$name"
}

OURS4K=("$BENCH" --port "$PORT" --read-buffer 4096 --write-buffer 4096)
OURS64K=("$BENCH" --port "$PORT" --read-buffer 65536 --write-buffer 65536)
LFTP="set ftp:passive-mode on; set xfer:clobber on; open -u anonymous,bench $URL"

put_with() {
  case $1 in
    ours4k) run put_ours4k "${OURS4K[@]}" --put "$WORK/source.bin" pub/ours4k.bin ;;
    ours64k) run put_ours64k "${OURS64K[@]}" --put "$WORK/source.bin" pub/ours64k.bin ;;
    curl) run put_curl curl -sS -T "$WORK/source.bin" "$URL/pub/curl.bin" ;;
    lftp) run put_lftp lftp -c "$LFTP; put $WORK/source.bin -o pub/lftp.bin" ;;
  esac
}
get_with() {
  case $1 in
    ours4k) run get_ours4k "${OURS4K[@]}" --get "$WORK/got.bin" pub/ours4k.bin ;;
    ours64k) run get_ours64k "${OURS64K[@]}" --get "$WORK/got.bin" pub/ours64k.bin ;;
    curl) run get_curl curl -sS -o "$WORK/got.bin" "$URL/pub/curl.bin" ;;
    lftp) run get_lftp lftp -c "$LFTP; get pub/lftp.bin -o $WORK/got.bin" ;;
  esac
}
TOOLS=(ours4k ours64k curl lftp)
for i in $(seq "$RUNS"); do
  echo "run $i of $RUNS"
  # Each tool in turn, starting with another one each run: the first transfer after the uploads
  # meets the disk still writing them back, and that must not always be the same tool's.
  for k in 0 1 2 3; do put_with "${TOOLS[$(((i + k) % 4))]}"; done
  for k in 0 1 2 3; do get_with "${TOOLS[$(((i + k) % 4))]}"; done
done
cmp "$WORK/source.bin" "$ROOT/pub/ours4k.bin"
"${OURS4K[@]}" --get "$WORK/got.bin" pub/ours4k.bin > /dev/null
cmp "$WORK/source.bin" "$WORK/got.bin"

peak() { awk '{print $2}' "$WORK/$1" | sort -n | tail -1; }

echo
echo "1 GiB, medians of $RUNS runs: wall time and client CPU time (s), peak RSS (MiB)"
printf "%-4s %-18s %7s %7s %7s\n" "" "" "wall" "CPU" "RSS"
for dir in put get; do
  for tool in ours4k ours64k curl lftp; do
    case $tool in
      ours4k) label="Zelto 4096/4096" ;; ours64k) label="Zelto 65536/65536" ;;
      curl) label="curl" ;; lftp) label="lftp" ;;
    esac
    printf "%-4s %-18s %7s %7s %7s\n" "$dir" "$label" "$(median ${dir}_$tool 1)" \
      "$(median ${dir}_$tool 3)" "$(awk -v k="$(peak ${dir}_$tool)" 'BEGIN {printf "%.1f", k / 1024}')"
  done
done
echo
echo "ratios of medians, wall (CPU)"
for dir in put get; do
  for tool in ours4k ours64k; do
    echo "$dir $tool: ours/curl $(ratio "$(median ${dir}_$tool 1)" "$(median ${dir}_curl 1)")" \
      "($(ratio "$(median ${dir}_$tool 3)" "$(median ${dir}_curl 3)")), ours/lftp" \
      "$(ratio "$(median ${dir}_$tool 1)" "$(median ${dir}_lftp 1)")" \
      "($(ratio "$(median ${dir}_$tool 3)" "$(median ${dir}_lftp 3)"))"
  done
done
rm -f "$ROOT"/pub/*.bin "$WORK/got.bin" "$WORK/source.bin"

# A file past 4 GiB, moved whole once each way (sparse locally, so it costs no disk to make).
BIG=$((4 * 1024 * 1024 * 1024 + 5))
echo
echo "a file of $BIG bytes, put and get once"
truncate -s "$BIG" "$DISK/big.bin"
printf 'tail!' | dd of="$DISK/big.bin" bs=1 seek=$((BIG - 5)) conv=notrunc status=none
"${OURS64K[@]}" --put "$DISK/big.bin" pub/big.bin
[ "$(stat -c %s "$ROOT/pub/big.bin")" = "$BIG" ] || { echo "remote size wrong" >&2; exit 1; }
rm -f "$DISK/big.bin"
"${OURS64K[@]}" --get "$DISK/big.got" pub/big.bin
[ "$(stat -c %s "$DISK/big.got")" = "$BIG" ] || { echo "local size wrong" >&2; exit 1; }
[ "$(tail -c 5 "$DISK/big.got")" = "tail!" ] || { echo "the last bytes differ" >&2; exit 1; }
echo "both ends hold $BIG bytes, the last five intact"
