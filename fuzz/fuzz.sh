#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, ASan and UBSan, and runs one on its checked-in corpus.
#   fuzz/fuzz.sh build BUILD_DIR
#   fuzz/fuzz.sh run BUILD_DIR TARGET SECONDS [libFuzzer options...]
# TARGET is xml_table, save_value_codec or save_store. New inputs go to BUILD_DIR/corpus/TARGET, crashes
# to BUILD_DIR/crashes/; the checked-in corpus in fuzz/corpus/TARGET is only read.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
# Skipped, not failed, where clang or its fuzzer runtime is missing (ctest's SKIP_RETURN_CODE).
SKIPPED=77

usage()
{
    sed -n '3,4p' "$0" | sed 's/^# *//' >&2
    exit 2
}

compiler()
{
    local candidate
    for candidate in clang++ clang++-14 clang++-15 clang++-16; do
        if command -v "$candidate" >/dev/null; then
            echo "$candidate"
            return
        fi
    done
}

# Whether the compiler links a libFuzzer program with both sanitizers.
can_fuzz()
{
    local probe
    probe="$(mktemp -d)"
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
    "$1" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null
    local status=$?
    rm -rf "$probe"
    return $status
}

build()
{
    local build_dir="$1" cxx
    cxx="$(compiler)"
    if [ -z "$cxx" ] || ! can_fuzz "$cxx"; then
        echo "fuzz targets skipped: clang++ with libFuzzer is not installed (scripts/setup.sh installs clang and libclang-rt-dev)"
        exit $SKIPPED
    fi
    # Optimised, unlike the test build: the fuzzers' worth is in how many inputs they try.
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= \
        -DCMAKE_CXX_FLAGS="-O1 -g" -DDF_FUZZ=ON -DDF_SANITIZE=ON -DDF_BUILD_TESTS=OFF -DDF_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build_dir" --target fuzz_xml_table fuzz_save_value_codec fuzz_save_store
}

run()
{
    local build_dir="$1" target="$2" seconds="$3"
    shift 3
    local program="$build_dir/fuzz/fuzz_$target"
    if [ ! -x "$program" ]; then
        echo "fuzz_$target skipped: not built (fuzz/fuzz.sh build $build_dir)"
        exit $SKIPPED
    fi
    local options=()
    [ -f "$source_dir/fuzz/$target.dict" ] && options+=("-dict=$source_dir/fuzz/$target.dict")
    mkdir -p "$build_dir/corpus/$target" "$build_dir/crashes"
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
    export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
    # libFuzzer reports a crash with exit code 77 unless told otherwise, which ctest reads as skipped.
    "$program" "$build_dir/corpus/$target" "$source_dir/fuzz/corpus/$target" "${options[@]}" \
        -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
        -error_exitcode=1 -timeout_exitcode=1 \
        -artifact_prefix="$build_dir/crashes/$target-" "$@"
}

[ $# -ge 2 ] || usage
case "$1" in
build) build "$2" ;;
run) [ $# -ge 4 ] || usage; run "${@:2}" ;;
*) usage ;;
esac
