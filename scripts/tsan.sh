#!/usr/bin/env bash
# Builds the image library's tests with ThreadSanitizer in a build of their own and runs them:
# the background loader, the packs it loads from and the thumbnail cache it writes. Too slow
# for CI's time budget; run it after changing the loader. Arguments go to the test executable
# (--gtest_filter=..., --gtest_repeat=N).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPOREMI_TESTS=ON -DPOREMI_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$build" --target test_poremi_imagelib -j"${JOBS:-2}"
# Qt is not built with the sanitizer: its own atomics are invisible, so Qt-internal reports are
# suppressed; a report in our code fails the run.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp ${TSAN_OPTIONS:-}" \
  "$build/imagelib/test_poremi_imagelib" "$@"
