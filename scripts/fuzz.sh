#!/usr/bin/env bash
# The fuzzers of the file readers: fuzz/fuzz_<name>.cpp, built in build-asan/ by
# scripts/build-asan.sh (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer).
#
#   scripts/fuzz.sh replay [NAME...]        run every seed and regression input once (CTest does)
#   scripts/fuzz.sh run SECONDS [NAME...]   fuzz each named fuzzer for SECONDS, one after another
#   scripts/fuzz.sh smoke SECONDS           fuzz every fuzzer, SECONDS shared out among them (CI)
#   scripts/fuzz.sh merge [NAME...]         fold the new inputs a run found into fuzz/corpus/NAME
#
# Without names: every fuzzer. "--build DIR" before the command picks another build folder.
# Seeds live in fuzz/corpus/NAME, every input that ever found a fault in fuzz/regressions/NAME.
# A run reads both and writes what it finds to BUILD/fuzz-work/NAME; a finding stops the run
# with an error and leaves its input in BUILD/fuzz-artifacts/NAME/ — once the fault is mended,
# copy that file into fuzz/regressions/NAME so that every CI run replays it.
# Extra libFuzzer flags for run and smoke: FUZZ_ARGS="-max_len=100000 -jobs=2" scripts/fuzz.sh ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
if [ "${1:-}" = "--build" ]; then
  build="$(cd "$2" && pwd)"
  shift 2
fi
command="${1:-}"
[ $# -gt 0 ] && shift

# Per input: a hang is a finding after 10 s, and no input may take more than 2 GB.
limits=(-timeout=10 -rss_limit_mb=2048)

all_names() {
  for src in "$root"/fuzz/fuzz_*.cpp; do
    [ -e "$src" ] || continue
    basename "$src" .cpp | sed 's/^fuzz_//'
  done
}

binary() {
  local bin="$build/fuzz_$1"
  if [ ! -x "$bin" ]; then
    echo "fuzz.sh: $bin is missing: build it with scripts/build-asan.sh" >&2
    exit 2
  fi
  echo "$bin"
}

# Each fuzzer runs in a scratch folder of its own: the top-score reader reads "user.dat" in
# the working directory.
scratch() {
  local dir="$build/fuzz-scratch/$1"
  mkdir -p "$dir"
  echo "$dir"
}

replay() {
  local name="$1" bin files=()
  bin="$(binary "$name")"
  for dir in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
    [ -d "$dir" ] || continue
    while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$dir" -type f -print0 | sort -z)
  done
  if [ ${#files[@]} -eq 0 ]; then
    echo "fuzz_$name: no seeds in fuzz/corpus/$name" >&2
    return 1
  fi
  local dir log
  dir="$(scratch "$name")"
  log="$dir/replay.log"
  if (cd "$dir" && "$bin" "${limits[@]}" "${files[@]}" > "$log" 2>&1); then
    echo "fuzz_$name: ${#files[@]} inputs replayed, no finding"
  else
    grep -v '^Executed ' "$log" >&2 || true
    echo "fuzz_$name: FINDING while replaying its inputs (the last 'Running:' line names the input)" >&2
    return 1
  fi
}

fuzz_for() {
  local name="$1" seconds="$2" bin work artifacts dirs=()
  bin="$(binary "$name")"
  work="$build/fuzz-work/$name"
  artifacts="$build/fuzz-artifacts/$name"
  mkdir -p "$work" "$artifacts"
  for dir in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
    [ -d "$dir" ] && dirs+=("$dir")
  done
  echo "fuzz_$name: fuzzing for $seconds s"
  # shellcheck disable=SC2086  # FUZZ_ARGS is a list of flags
  (cd "$(scratch "$name")" && "$bin" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
     -artifact_prefix="$artifacts/" ${FUZZ_ARGS:-} "$work" "${dirs[@]}")
}

merge() {
  local name="$1" bin
  bin="$(binary "$name")"
  mkdir -p "$root/fuzz/corpus/$name"
  (cd "$(scratch "$name")" && "$bin" "${limits[@]}" -merge=1 "$root/fuzz/corpus/$name" "$build/fuzz-work/$name")
}

names=("$@")
case "$command" in
  replay | merge)
    [ ${#names[@]} -gt 0 ] || mapfile -t names < <(all_names)
    for name in "${names[@]}"; do "$command" "$name"; done
    ;;
  run)
    seconds="${names[0]:?run needs SECONDS}"
    names=("${names[@]:1}")
    [ ${#names[@]} -gt 0 ] || mapfile -t names < <(all_names)
    for name in "${names[@]}"; do fuzz_for "$name" "$seconds"; done
    ;;
  smoke)
    total="${names[0]:?smoke needs SECONDS}"
    mapfile -t names < <(all_names)
    [ ${#names[@]} -gt 0 ] || exit 0
    each=$((total / ${#names[@]}))
    [ "$each" -ge 5 ] || each=5
    for name in "${names[@]}"; do fuzz_for "$name" "$each"; done
    ;;
  *)
    sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
