#!/bin/sh
# Runs one test program with a fresh, empty HOME that is removed afterwards,
# so no test ever reads or writes the real user's folders, and without a
# display, so no window or message box can appear and wait for a click.
home=$(mktemp -d "${TMPDIR:-/tmp}/orvendel-test.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT INT TERM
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
export SDL_VIDEODRIVER ALSOFT_DRIVERS LSAN_OPTIONS UBSAN_OPTIONS
"$@"
exit $?
