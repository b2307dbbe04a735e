#!/usr/bin/env bash
# Builds the save-file fuzz targets with clang (libFuzzer, ASan, UBSan) and runs
# them side by side.
#
#   fuzz/run_fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 600; the targets are save_reader (the whole reader from
# the file's text) and save_document (the XML reading and the setters). The
# build goes to $VEVO_FUZZ_BUILD (default build-fuzz/ at the top of the tree);
# new inputs and any crash files go under its work/ folder, never into the
# committed seeds. Exits non-zero when a target finds a crash, a hang or a
# sanitizer report.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${VEVO_FUZZ_BUILD:-$here/../build-fuzz}
seconds=${1:-600}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(save_reader save_document)

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j4 >/dev/null

work="$build/work"
"$build/make_reader_seeds" "$work/save_reader/seeds" "$here"/corpus/save_document/*

run_target() {
    local target=$1
    local dir="$work/$target"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    local flags=(-max_total_time="$seconds" -timeout=10 -max_len=4096 -print_final_stats=1
                 -artifact_prefix="$dir/artifacts/")
    [[ $target == save_document ]] && flags+=("-dict=$here/save_document.dict")
    # New inputs go to the first folder; the others are read only.
    local corpora=("$dir/corpus" "$here/corpus/$target")
    [[ -d "$dir/seeds" ]] && corpora+=("$dir/seeds")
    "$build/fuzz_$target" "${flags[@]}" "${corpora[@]}" >"$dir/log" 2>&1
}

pids=()
for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "$target: no findings in ${seconds}s ($(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$work/$target/log" || true))"
    else
        status=1
        echo "$target: FINDINGS, see $work/$target/log and $work/$target/artifacts/"
    fi
done
exit $status
