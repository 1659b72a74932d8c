#!/usr/bin/env bash
# Times Zelto's put and get of a 1 GiB file against a local vsftpd, beside curl and lftp on the
# same server and file, and moves a file past 4 GiB whole once.
#
#   bench/run_transfer_bench.sh [BUILD_DIR] [RUNS]
#
# Needs root (vsftpd chroots its sessions), vsftpd, curl, lftp and GNU time; BUILD_DIR (default
# "build") must hold the built zelto_bench_transfer. Every tool runs in passive mode (the default
# of curl and lftp) and in active mode (Zelto's default; curl -P -, lftp with passive mode off).
# Wall times include process start and login, for every tool alike.
#
# The 1 GiB files, the server's folder and the temporary settings of the bench program live in
# memory (BENCH_TMP, default /dev/shm), so that the disk writing back earlier runs does not decide
# the times; the local ends of the file past 4 GiB are on disk.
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

# The bench program keeps its settings in a temporary folder: in memory too, so that their synced
# writes at its start wait for no disk (the real program writes no settings to move a file).
OURS=(env TMPDIR="$MEM" "$BENCH" --port "$PORT")
LFTP="set xfer:clobber on; open -u anonymous,bench $URL"

# transfer put|get TOOL MODE: one timed transfer in passive or active mode. A put sends
# source.bin to pub/<tool>_<mode>.bin; a get fetches that file back into got.bin.
transfer() {
  local dir=$1 tool=$2 mode=$3 active=() curlPort=() lftpPassive=on
  [ "$mode" = active ] && active=(--active) curlPort=(-P -) lftpPassive=off
  local remote="pub/${tool}_$mode.bin" local_file=$WORK/got.bin curlWay=(-o "$WORK/got.bin")
  local lftpWay="get $remote -o $WORK/got.bin"
  if [ "$dir" = put ]; then
    local_file=$WORK/source.bin curlWay=(-T "$WORK/source.bin")
    lftpWay="put $WORK/source.bin -o $remote"
  fi
  case $tool in
    ours4k | ours64k)
      local buffer=4096
      [ "$tool" = ours64k ] && buffer=65536
      run "${dir}_${tool}_$mode" "${OURS[@]}" "${active[@]}" --read-buffer $buffer \
        --write-buffer $buffer "--$dir" "$local_file" "$remote" ;;
    curl) run "${dir}_curl_$mode" curl -sS "${curlPort[@]}" "${curlWay[@]}" "$URL/$remote" ;;
    lftp) run "${dir}_lftp_$mode" lftp -c "set ftp:passive-mode $lftpPassive; $LFTP; $lftpWay" ;;
  esac
}
TOOLS=(ours4k ours64k curl lftp)
MODES=(passive active)
for i in $(seq "$RUNS"); do
  echo "run $i of $RUNS"
  # Each tool in turn, starting with another one each run and taking the modes in turn, so that
  # neither the first transfer after the uploads nor a drift of the machine's load always meets
  # the same tool or mode.
  for dir in put get; do
    for k in 0 1 2 3 4 5 6 7; do
      # Turns k and k + 4 are the same tool, once in each mode.
      tool=${TOOLS[$(((i + k) % 4))]} mode=${MODES[$(((i + k + k / 4) % 2))]}
      transfer "$dir" "$tool" "$mode"
    done
  done
done
for mode in "${MODES[@]}"; do
  cmp "$WORK/source.bin" "$ROOT/pub/ours4k_$mode.bin"
  "${OURS[@]}" --get "$WORK/got.bin" "pub/ours4k_$mode.bin" > /dev/null
  cmp "$WORK/source.bin" "$WORK/got.bin"
done

peak() { awk '{print $2}' "$WORK/$1" | sort -n | tail -1; }

for mode in "${MODES[@]}"; do
  echo
  echo "1 GiB, $mode mode, medians of $RUNS runs: wall time and client CPU time (s), peak RSS (MiB)"
  printf "%-4s %-18s %7s %7s %7s\n" "" "" "wall" "CPU" "RSS"
  for dir in put get; do
    for tool in ours4k ours64k curl lftp; do
      case $tool in
        ours4k) label="Zelto 4096/4096" ;; ours64k) label="Zelto 65536/65536" ;;
        curl) label="curl" ;; lftp) label="lftp" ;;
      esac
      name=${dir}_${tool}_$mode
      printf "%-4s %-18s %7s %7s %7s\n" "$dir" "$label" "$(median "$name" 1)" \
        "$(median "$name" 3)" "$(awk -v k="$(peak "$name")" 'BEGIN {printf "%.1f", k / 1024}')"
    done
  done
  echo
  echo "$mode mode, ratios of medians, wall (CPU)"
  for dir in put get; do
    for tool in ours4k ours64k; do
      ours=${dir}_${tool}_$mode curl=${dir}_curl_$mode lftp=${dir}_lftp_$mode
      echo "$dir $tool: ours/curl $(ratio "$(median "$ours" 1)" "$(median "$curl" 1)")" \
        "($(ratio "$(median "$ours" 3)" "$(median "$curl" 3)")), ours/lftp" \
        "$(ratio "$(median "$ours" 1)" "$(median "$lftp" 1)")" \
        "($(ratio "$(median "$ours" 3)" "$(median "$lftp" 3)"))"
    done
  done
done
rm -f "$ROOT"/pub/*.bin "$WORK/got.bin" "$WORK/source.bin"

# A file past 4 GiB, moved whole once each way (sparse locally, so it costs no disk to make).
BIG=$((4 * 1024 * 1024 * 1024 + 5))
echo
echo "a file of $BIG bytes, put and get once"
truncate -s "$BIG" "$DISK/big.bin"
printf 'tail!' | dd of="$DISK/big.bin" bs=1 seek=$((BIG - 5)) conv=notrunc status=none
OURS64K=("${OURS[@]}" --read-buffer 65536 --write-buffer 65536)
"${OURS64K[@]}" --put "$DISK/big.bin" pub/big.bin
[ "$(stat -c %s "$ROOT/pub/big.bin")" = "$BIG" ] || { echo "remote size wrong" >&2; exit 1; }
rm -f "$DISK/big.bin"
"${OURS64K[@]}" --get "$DISK/big.got" pub/big.bin
[ "$(stat -c %s "$DISK/big.got")" = "$BIG" ] || { echo "local size wrong" >&2; exit 1; }
[ "$(tail -c 5 "$DISK/big.got")" = "tail!" ] || { echo "the last bytes differ" >&2; exit 1; }
echo "both ends hold $BIG bytes, the last five intact"
