#!/usr/bin/env bash
# Takes the README's screenshots from the program itself: a new data home,
# the manager with its offer, then the sample project "Sample Garden" in the
# manager, the drawing editor, the trace and the estimate, each on a virtual
# screen (Xvfb), saved as small PNG files.
# Usage: scripts/screenshots.sh [build-dir] [output-dir]
#        (defaults: build, docs/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-docs/screenshots}"

scripts/install-missing.sh xvfb xauth xdotool imagemagick fonts-dejavu-core

[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || scripts/setup.sh "$build"
cmake --build "$build" --target hortiplan -j"$(nproc)"
program="$(cd "$build/app" && pwd)/hortiplan"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs inside the virtual screen.
cat >"$work/take.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
program="$1"; out="$2"
export HORTIPLAN_HOME="$3/home"
export QT_QPA_PLATFORM=xcb
sample="$HORTIPLAN_HOME/Drawings/Sample Garden.vek"
pid=""
stop() { [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=""; }; }
trap stop EXIT

# The window whose title holds the text, moved to fill the screen (there is
# no window manager to maximise it).
window() {
  local id
  id="$(timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1)" \
    || { echo "screenshots: no window \"$1\"" >&2; exit 1; }
  xdotool windowmove "$id" 0 0 windowsize "$id" 1280 800
  sleep 1.5
}
# The screen as a PNG of at most 256 colours, so the files stay small.
shot() {
  xdotool mousemove 1279 799
  import -window root "$work_png"
  # Without time stamps, so an unchanged window gives the same file.
  convert "$work_png" -strip -colors 256 -define png:exclude-chunks=date,time "PNG8:$out/$1"
  echo "wrote $out/$1"
}
work_png="$3/screen.png"

# 1. The first start: the empty manager offers the sample project.
"$program" & pid=$!
window "VEK Manager"
shot manager-start.png
stop

# 2. The sample project in the manager, then each component on it. The
# component buttons are the left panel's, from the top: Draw, Trace,
# Estimate (each 36 pixels below the one before).
component() {
  "$program" "$sample" & pid=$!
  window "Sample Garden"
  [ -z "$1" ] || { xdotool mousemove 111 "$1" click 1; window "$2"; }
  shot "$3"
  stop
}
component "" "" manager.png
component 327 "Hortiplan - Draw" editor.png
component 363 "Hortiplan - Trace" trace.png
component 399 "Hortiplan - Estimation" estimate.png
EOF
chmod +x "$work/take.sh"
xvfb-run -a -s "-screen 0 1280x800x24" "$work/take.sh" "$program" "$out" "$work" 2> >(grep -v '^QStandardPaths' >&2)
