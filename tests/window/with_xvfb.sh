#!/bin/sh
# Runs a command against a private X server without a screen (Xvfb,
# 1280x720, 24-bit colour), with DISPLAY set to it, and stops the server after:
#   with_xvfb.sh COMMAND [ARGS...]
# The server picks a free display itself (-displayfd), so any number of these
# may start at once; xvfb-run -a picks one before the server takes it, and two
# started together can pick the same. Exits with the command's status, or 1
# when no server starts (its log on standard error).
set -eu
if ! command -v Xvfb >/dev/null; then
  echo "with_xvfb.sh: Xvfb not found: install xvfb (scripts/setup.sh does)" >&2
  exit 1
fi
dir=$(mktemp -d)
server=
stop() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' HUP INT TERM  # so that a stopped test stops its server too
mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
if ! read -r display <"$dir/display"; then
  cat "$dir/log" >&2
  exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
