#!/usr/bin/env bash
# Installs what is needed, builds Quorvana7 and starts it against the logger simulator,
# in the workspace folder demo-workspace/ beside the sources (or the one given).
#   scripts/run.sh [WORKSPACE]
# With a display the main window opens; without one the command line shows the same
# workspace and the simulated logger answering.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
workspace="${1:-$root/demo-workspace}"

"$root/scripts/setup-deps.sh"
"$root/scripts/build.sh" "$root/build"
bin="$root/build"

# Lay out the workspace as an installation does: the program settings, the password file
# and the handbook.
mkdir -p "$workspace"
workspace="$(cd "$workspace" && pwd)"
[ -f "$workspace/Quorvana7.ini" ] || cp "$root/Quorvana7.ini" "$workspace/Quorvana7.ini"
# The password file an installation brings: the default password, unlocked.
[ -f "$workspace/MFC_42.DLL" ] || cp "$root/MFC_42.DLL" "$workspace/MFC_42.DLL"
mkdir -p "$workspace/Help_Quorvana7"
cp -r "$root/Help_Quorvana7/." "$workspace/Help_Quorvana7/"
# Connect goes to COM1, where the simulator will be (CR LF line ends, as the program
# writes the file).
[ -f "$workspace/port.ini" ] ||
    printf 'COM= COM1\r\nBAUDRATE= 9600\r\nPARITY= N\r\nNUMBIT= 8\r\nBITSTOP= 1\r\nFLOW_CTRL= H\r\n' >"$workspace/port.ini"

# A simulated KX420-2 on a pseudo-terminal, reachable as COM1 of this workspace.
simlog="$(mktemp)"
"$bin/sim/quorvana7-sim" --model KX420-2 --com 1 --workspace "$workspace" >"$simlog" 2>&1 &
sim=$!
trap 'kill $sim 2>/dev/null || true; rm -f "$simlog"' EXIT
for _ in $(seq 50); do [ -s "$simlog" ] && break; sleep 0.1; done
echo "Simulated logger KX420-2 on $(head -n1 "$simlog") (COM1 of $workspace)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    cd "$workspace"
    "$bin/app/quorvana7"
else
    echo
    "$bin/cli/quorvana7-cli" --help
    echo
    cli() {
        echo "\$ quorvana7-cli $*"
        "$bin/cli/quorvana7-cli" --workspace "$workspace" --no "$@" || true
        echo
    }
    cli probe
    cli info
    cli setup show
    cli download
    cli show "$workspace/dump_file.dlg1" --report 2
    echo
    echo "The workspace $workspace now holds:"
    (cd "$workspace" && find . -maxdepth 2 ! -path './Help_Quorvana7/*' | sort)
    echo
    echo "No display here, so the window was not opened. On a desktop, run this script"
    echo "again, or start the window in the workspace:  cd $workspace && $bin/app/quorvana7"
    echo "(or without a screen: xvfb-run -a $bin/app/quorvana7)"
fi
