#!/bin/sh
# Runs one test program with a fresh, empty HOME that is removed afterwards,
# so no test ever reads or writes the real user's folders, and without a
# display, so no window or message box can appear and wait for a click.
home=$(mktemp -d "${TMPDIR:-/tmp}/orvendel-test.XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT INT TERM
HOME=$home
export HOME
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_DOCUMENTS_DIR DISPLAY WAYLAND_DISPLAY
"$@"
exit $?
