#!/usr/bin/env bash
# Measures the game in a real window beside the floor programs (bench/FloorWindow.cpp) under
# Xvfb (software OpenGL: window CPU includes what a graphics card would do), driving both the
# same way, and prints every figure as floor, game and ratio, the median of three runs that
# alternate between the two. Not run by CI; needs xvfb-run and xdotool (apt-get install xvfb
# xdotool) and a build with -DQM_BENCH=ON.
#   bash bench/window_bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
if [ -z "${QM_BENCH_IN_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || {
        echo "window_bench.sh: needs xvfb-run and xdotool (apt-get install -y xvfb xdotool)" >&2; exit 1; }
    QM_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1100x24" bash "$0" "$BUILD"
fi
GAME="$BUILD/quellmark"
FLOOR="$BUILD/bench/bench_FloorWindow"
CLOCK="$BUILD/bench/libbench_PresentClock.so"
[ -x "$GAME" ] && [ -x "$FLOOR" ] && [ -f "$CLOCK" ] ||
    { echo "window_bench.sh: build quellmark, bench_FloorWindow and bench_PresentClock first" >&2; exit 1; }
FONT="$(fc-match -f '%{file}' 'Noto Serif CJK SC:lang=zh-cn')"
INDEX="$(fc-match -f '%{index}' 'Noto Serif CJK SC:lang=zh-cn')"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export SDL_AUDIODRIVER=dummy
HZ="$(getconf CLK_TCK)"
START_BUTTON="GameRoot/UICamera/Canvas/MainPanel(Clone)/MiFrame/BG/GameStartButton"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
now_us() { echo $(( $(date +%s%N) / 1000 )); }
# CPU time of a whole process (every thread) or of its main thread, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
main_ticks() { awk '{print $14 + $15}' "/proc/$1/task/$1/stat"; }
peak_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
# A cold start: the files a program reads (itself, its libraries, the GL driver, the font,
# Assets/) are put out of the page cache first (posix_fadvise DONTNEED, file by file: nothing
# else on the machine is touched; pages that another running program maps stay cached).
evict() { # program, extra files or folders...
    local prog="$1"; shift
    { echo "$prog"; ldd "$prog" | awk '/=> \// {print $3}'; echo "$FONT"
      find "$@" /usr/lib/x86_64-linux-gnu/dri -type f; ls /usr/lib/x86_64-linux-gnu/libLLVM* 2>/dev/null || true; } |
        python3 -c 'import os, sys
for name in sys.stdin.read().split("\n"):
    if not name: continue
    try:
        fd = os.open(name, os.O_RDONLY)
    except OSError:
        continue
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)'
}

fresh_data() { rm -rf "$WORK/data"; mkdir -p "$WORK/data"; echo True > "$WORK/data/isPresmission.txt"; }
game() { # script, extra args...
    local script="$1"; shift
    printf '%b' "$script" > "$WORK/play.txt"
    (cd "$ROOT" && exec "$GAME" --window 540x960 --seed 7 --data-dir "$WORK/data" --log "$WORK/log.txt" \
        --script "$WORK/play.txt" "$@") &
    echo $! > "$WORK/pid"
}
# Process CPU as % of a core over seconds 3 to 6 after `pid` was started (the screen shown and still).
idle_cpu() { sleep 3; local a; a=$(ticks "$1"); sleep 3; echo $(( ($(ticks "$1") - a) * 100 / (3 * HZ) )); }

# Dragging: press on the card's centre, move to and fro for `seconds`; main-thread ms a frame
# at the loop's 60 frames a second; leaves the peak memory in $WORK/peak.
drag_cpu() { # pid window-name
    local pid="$1" wid
    wid=$(xdotool search --sync --name "$2" | head -1)
    xdotool mousemove --window "$wid" 270 555 mousedown 1
    local a t0; a=$(main_ticks "$pid"); t0=$(now_ms)
    for i in $(seq 1 90); do
        xdotool mousemove --window "$wid" $(( 270 + (i % 20 < 10 ? i % 10 : 10 - i % 10) * 14 )) 555
        sleep 0.02
    done
    local used=$(( $(main_ticks "$pid") - a )) span=$(( $(now_ms) - t0 ))
    xdotool mousemove --window "$wid" 270 555 mouseup 1
    peak_kb "$pid" > "$WORK/peak"
    # ms of main-thread CPU per frame: (ticks / HZ s) / (span ms * 60 / 1000 frames)
    awk -v u="$used" -v hz="$HZ" -v s="$span" 'BEGIN {printf "%.2f", u / hz * 1000 / (s * 0.06)}'
}

# One boot: the floor's first frame with text, or the game up to its start screen shown in full
# (the script quits in the frame after the start button is there). Leaves in $WORK/boot the ms
# from the start to the last frame presented (bench/preload/PresentClock.cpp) and to the
# process's end.
boot() { # floor|game
    rm -f "$WORK/presents"
    local t; t=$(now_us)
    if [ "$1" = floor ]; then
        QM_PRESENT_LOG="$WORK/presents" LD_PRELOAD="$CLOCK" "$FLOOR" boot "$FONT" "$INDEX"
    else
        QM_PRESENT_LOG="$WORK/presents" LD_PRELOAD="$CLOCK" game "waitfor $START_BUTTON\nquit\n"
        wait "$(cat "$WORK/pid")"
    fi
    local end; end=$(now_us)
    echo $(( ($(tail -1 "$WORK/presents") - t) / 1000 )) $(( (end - t) / 1000 )) > "$WORK/boot"
}
shown() { awk '{print $1}' "$WORK/boot"; }
ended() { awk '{print $2}' "$WORK/boot"; }

declare -a fb gb fbc gbc fbe gbe fi_r fi_w gi fd gd fm gm
fresh_data
game "waitfor $START_BUTTON\nquit\n"; wait "$(cat "$WORK/pid")" # the save exists: later boots are warm
for round in 1 2 3; do
    boot floor; fb+=( $(shown) ); fbe+=( $(ended) )
    boot game; gb+=( $(shown) ); gbe+=( $(ended) )
    # The same from files out of the page cache.
    evict "$FLOOR" /dev/null; boot floor; fbc+=( $(shown) )
    evict "$GAME" "$ROOT/Assets"; boot game; gbc+=( $(shown) )

    # Idle on the start screen.
    "$FLOOR" redraw "$FONT" "$INDEX" 8 & p=$!; fi_r+=( $(idle_cpu $p) ); stop $p
    "$FLOOR" wait "$FONT" "$INDEX" 8 & p=$!; fi_w+=( $(idle_cpu $p) ); stop $p
    game "waitfor $START_BUTTON\n"; p=$(cat "$WORK/pid"); gi+=( $(idle_cpu $p) ); stop $p

    # Dragging the first card of a run about without letting go.
    "$FLOOR" quads "$FONT" "$INDEX" 8 "${QUADS:-205}" & p=$!; sleep 1.5
    fd+=( $(drag_cpu $p Floor) ); fm+=( $(cat "$WORK/peak") ); stop $p
    fresh_data
    game "wait 1.5\nclick GameRoot/UICamera/Canvas/MainPanel(Clone)/StartPanel\nwait 0.3\nclick $START_BUTTON\nwait 1.5\nclick GameRoot/UICamera/Canvas/GamePanel(Clone)/LevelTip/Frame\nwait 0.5\n"
    p=$(cat "$WORK/pid"); sleep 5
    gd+=( $(drag_cpu $p Quellmark) ); gm+=( $(cat "$WORK/peak") ); stop $p
done

row() { # name floor game unit
    awk -v n="$1" -v f="$2" -v g="$3" -v u="$4" 'BEGIN {
        r = (f > 0) ? sprintf("%.2fx", g / f) : "-";
        printf "| %-44s | %10s | %10s | %7s |\n", n, f u, g u, r }'
}
strip -o "$WORK/quellmark.stripped" "$GAME"
binary=$(stat -c %s "$WORK/quellmark.stripped")
assets=$(find "$ROOT/Assets" -type f -printf '%s\n' | awk '{s += $1} END {print s}')

echo
echo "| figure (median of three)                     |      floor |       game |   ratio |"
echo "|----------------------------------------------|------------|------------|---------|"
row "boot to the start screen shown, window, warm" "$(median "${fb[@]}")" "$(median "${gb[@]}")" " ms"
row "boot to the start screen shown, window, cold" "$(median "${fbc[@]}")" "$(median "${gbc[@]}")" " ms"
row "start to the end after a quit there, warm" "$(median "${fbe[@]}")" "$(median "${gbe[@]}")" " ms"
row "idle start screen CPU, vs a floor redrawing" "$(median "${fi_r[@]}")" "$(median "${gi[@]}")" " %"
row "idle start screen CPU, vs a floor waiting" "$(median "${fi_w[@]}")" "$(median "${gi[@]}")" " %"
row "main-thread CPU a frame while dragging" "$(median "${fd[@]}")" "$(median "${gd[@]}")" " ms"
row "peak memory, window run" "$(( $(median "${fm[@]}") / 1024 ))" "$(( $(median "${gm[@]}") / 1024 ))" " MiB"
row "stripped binary + Assets" "0" "$(awk -v b="$binary" -v a="$assets" 'BEGIN {printf "%.2f", (b + a) / 1e6}')" " MB"
echo "(floor quads a frame: ${QUADS:-205}; binary $(awk -v b="$binary" 'BEGIN {printf "%.2f", b / 1e6}') MB, Assets $(awk -v a="$assets" 'BEGIN {printf "%.2f", a / 1e6}') MB)"
echo
echo "Headless frames (bench_RenderBench, the 200-image screen; Cards: a mirrored and a dragged large card over it):"
"$BUILD/bench/bench_RenderBench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep median
