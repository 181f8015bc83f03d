#!/bin/sh
# Runs one test program with a fresh, empty HOME that is removed afterwards,
# so no test ever reads or writes the real user's folders, and without a
# display, so no window or message box can appear and wait for a click.
home=$(mktemp -d "${TMPDIR:-/tmp}/orvendel-test.XXXXXX") || exit 1
out=$(mktemp "${TMPDIR:-/tmp}/orvendel-test-out.XXXXXX") || exit 1
trap 'rm -rf "$home" "$out" "$out.status"' EXIT INT TERM
HOME=$home
export HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY
# The one place that sets the test environment. Windows are offscreen (a real
# OpenGL context on Mesa's software renderer) and sound goes to OpenAL Soft's
# null device whatever the caller's shell says; sanitizer options already set win.
here=$(cd "$(dirname "$0")" && pwd)
SDL_VIDEODRIVER=offscreen
ALSOFT_DRIVERS=null
: "${LSAN_OPTIONS:=suppressions=$here/../lsan.supp:print_suppressions=0}"
: "${UBSAN_OPTIONS:=print_stacktrace=1:halt_on_error=1}"
# AddressSanitizer does not follow the dynamic TLS blocks of the loaded libraries
# (the OpenGL driver's among them): they stay plain heap memory, reached through
# the thread's own TLS. Followed, one of them was read at exit as a range no
# block has (0xb63 to 0x1800001c65) and LeakSanitizer's tracer crashed on it.
: "${ASAN_OPTIONS:=intercept_tls_get_addr=0}"
export SDL_VIDEODRIVER ALSOFT_DRIVERS LSAN_OPTIONS UBSAN_OPTIONS ASAN_OPTIONS

# Runs the program once, its output shown as it comes and kept in $out.
run() {
    { "$@"; echo $? >"$out.status"; } 2>&1 | tee "$out"
    return "$(cat "$out.status")"
}

run "$@"
status=$?
# A last guard: should LeakSanitizer's tracer still crash while it scans the
# threads at exit (a fault of the tool, like the TLS one above), that says
# nothing about the program, so it runs once more in a fresh HOME. A leak
# report still fails.
if [ "$status" -ne 0 ] \
   && grep -q "LeakSanitizer has encountered a fatal error" "$out" \
   && ! grep -q "LeakSanitizer: detected memory leaks" "$out"; then
    echo "isolated-run: LeakSanitizer's tracer crashed at exit; running the program again once"
    rm -rf "$home" && mkdir "$home" || exit 1
    run "$@"
    status=$?
fi
exit $status
