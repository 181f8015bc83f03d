#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh             normal build (build/) and its tests
#   ./test.sh --sanitize  also the AddressSanitizer + UBSan build (build-asan/) and its tests
#   ./test.sh --sanitize-labels=A|B|...
#                         also the sanitizer build of only the programs whose tests carry one
#                         of these CTest labels (for example 'media|warp|script'), and those tests
# Exits non-zero when a build or any test fails; the last lines are CTest's
# summary of each build.
set -euo pipefail
cd "$(dirname "$0")"

sanitize=0
sanitize_labels=""
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    --sanitize-labels=?*) sanitize=1; sanitize_labels="${arg#--sanitize-labels=}" ;;
    *) echo "usage: $0 [--sanitize | --sanitize-labels=A|B|...]" >&2; exit 2 ;;
  esac
done

./scripts/install-deps.sh
jobs=$(nproc)
failed=0
summary=()

# run_tests NAME BUILD_DIR [CTEST_ARGS...]: runs one build's tests and remembers CTest's summary line.
run_tests() {
  local log="$2/ctest.log"
  if ! ctest --test-dir "$2" --output-on-failure --no-label-summary --no-tests=error -j"$jobs" "${@:3}" 2>&1 | tee "$log"; then
    failed=1
  fi
  summary+=("$(printf '%-17s %s' "$1:" "$(grep -E '^[0-9]+% tests passed' "$log" || echo 'no test summary (see above)')")")
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
run_tests "normal build" build

if [ "$sanitize" -eq 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCH=OFF
  if [ -n "$sanitize_labels" ]; then
    # Only the programs the chosen labels run: a label names its tests' target "tests_<label>".
    targets=()
    IFS='|' read -r -a labels <<< "$sanitize_labels"
    for label in "${labels[@]}"; do targets+=("tests_$label"); done
    cmake --build build-asan -j"$jobs" --target "${targets[@]}"
    run_tests "sanitizer build" build-asan -L "^($sanitize_labels)\$"
  else
    cmake --build build-asan -j"$jobs"
    run_tests "sanitizer build" build-asan
  fi
fi

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
