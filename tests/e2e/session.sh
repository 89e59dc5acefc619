# What the end-to-end runs share: a private X display with a window manager, and ways to find
# and photograph the windows of the program under test.
#
# Sourced by a run after it has set `artefacts`; the run sets `keyloom` to the program's process
# once it has started it.

# shellcheck source=../support/script_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/script_checks.sh"

# A run that brings its own display (a Wayland compositor with Xwayland) sets
# `session_display=own` before sourcing this, and DISPLAY once its display is up.
session_display=${session_display:-xvfb}

for tool in xdotool xprop xclip import compare convert stat; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}
trap cleanup EXIT

if [ "$session_display" = xvfb ]; then
    # shellcheck source=../support/x_display.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../support/x_display.sh"
    if tool=$(missing_x_display_tool); then
        fail "$tool is not installed"
    fi
    start_x_display "$artefacts" -screen 0 1024x768x24 -dpi 96 || fail "the X display did not start"
    pids+=("${x_display_pids[@]}")
fi

# The visible top-level windows of the program, one id a line.
visible_windows() {
    xdotool search --all --onlyvisible --pid "$keyloom" 2>/dev/null || true
}

# Waits until a visible window of the program has the given name; "*" takes any window.
wait_for_window() {
    local name=$1 seconds=$2 id
    for _ in $(seq $(( seconds * 10 ))); do
        for id in $(visible_windows); do
            if [ "$name" = "*" ] || [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$name" ]; then
                echo "$id"
                return 0
            fi
        done
        kill -0 "$keyloom" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
    return 1
}

# Opens the main window's menu from the keyboard, the focus being on its Menu button, and
# chooses the entry that the given keys lead to.
choose_from_menu() {
    xdotool windowactivate --sync "$main"
    sleep 0.3
    xdotool key space
    sleep 0.5
    xdotool key "$@" Return
}

# Waits for the message box that a press in the window raised and prints its id; fails unless
# the window owns it (WM_TRANSIENT_FOR), by which the window manager keeps it over its owner.
owned_message_box() {
    local window=$1 box="" owner
    for _ in $(seq 50); do
        box=$(visible_windows | grep -vx "$window" | head -n 1 || true)
        [ -n "$box" ] && break
        sleep 0.1
    done
    [ -n "$box" ] || fail "OK without a name showed no message"
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$owner" ] && [ $((owner)) -eq "$window" ] \
        || fail "the message box is owned by ${owner:-no window}, not by $(printf '0x%x' "$window")"
    echo "$box"
}

# The top-left corner of a window's client area on the screen, as "X Y".
screen_origin() {
    xwininfo -id "$1" 2>/dev/null \
        | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }'
}

# Where the main window's menu opens in its client area, in pixels: at the Menu button's left
# edge, 980 twips above its top.
menu_point() {
    echo "$(px 120) $(px $((2400 - 980)))"
}

# Fails unless the program's popup menu is open with its top-left corner at the given point of
# the window's client area, in pixels: the menu is the program's one visible window that no
# window manager frames.
expect_menu_at() {
    local window=$1 x=$2 y=$3 menu="" id window_x window_y menu_x menu_y
    for _ in $(seq 20); do
        for id in $(visible_windows); do
            if xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
                menu=$id
            fi
        done
        [ -n "$menu" ] && break
        sleep 0.1
    done
    [ -n "$menu" ] || fail "no menu opened"
    read -r window_x window_y < <(screen_origin "$window")
    read -r menu_x menu_y < <(screen_origin "$menu")
    [ "$menu_x" -eq $((window_x + x)) ] && [ "$menu_y" -eq $((window_y + y)) ] \
        || fail "the menu opened at $menu_x,$menu_y, not at $((window_x + x)),$((window_y + y))" \
            "($x,$y in the window at $window_x,$window_y)"
    echo "the menu opened at its point of the window, $menu_x,$menu_y"
}

# Fails unless the program ends within the given seconds, as Exit must make it.
wait_until_ended() {
    for _ in $(seq $(( $1 * 10 ))); do
        kill -0 "$keyloom" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "Exit did not end the program"
}

net_wm_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null
}

# Left, right, top and bottom frame widths that the window manager gave the window, once it
# has decided on them; "none" if it has not within two and a half seconds.
frame_extents() {
    local extents
    for _ in $(seq 25); do
        extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null)
        case "$extents" in
            *=*) echo "${extents#*= }"; return 0 ;;
        esac
        sleep 0.1
    done
    echo "none"
}

# The icon the window shows in its frame and in the taskbar, as the window manager reads it (the
# images as text art); empty for a window without one.
window_icon() {
    xprop -id "$1" _NET_WM_ICON 2>/dev/null | sed -n '/Icon (/,$p'
}

# Fails unless a window shows no icon of its own. The program's icons have 32- and 16-pixel
# images. Qt gives a window without one no icon at all (the property stays unset, also with no
# window manager running); openbox draws a 48-pixel one of its own for it, and wine sets its own
# Windows logo, so a Windows run asks the window itself.
expect_no_icon() {
    if window_icon "$1" | grep -qE 'Icon \((32 x 32|16 x 16)\)'; then
        fail "$2 has an icon"
    fi
}

# Checks the icons of the main window (the program's) and of System Information (its own).
check_window_icons() {
    local main=$1 sysinfo=$2
    window_icon "$main" | grep -q 'Icon (32 x 32)' || fail "the main window has no icon"
    window_icon "$sysinfo" | grep -q 'Icon (32 x 32)' || fail "System Information has no icon"
    [ "$(window_icon "$main")" != "$(window_icon "$sysinfo")" ] \
        || fail "System Information shows the program's icon, not its own"
    echo "icons: the main window and System Information show their own"
}

shoot() {
    import -window "$1" "$artefacts/$2.png"
}

# Twips of a client area to pixels at 96 dpi.
px() {
    echo $(( ($1 + 7) / 15 ))
}


# Copies the report from the System Information window as a user would, with Ctrl+A and Ctrl+C,
# into system-information.txt in the artefact folder, with the lines ending as on Linux.
copy_report() {
    xdotool windowactivate --sync "$1"
    sleep 0.3
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    xclip -o -selection clipboard | tr -d '\r' >"$artefacts/system-information.txt" \
        || fail "the report could not be copied"
}

# Fails unless what the clipboard holds is offered as plain text alone: the text targets of X
# and the clipboard's own, and no formatted copy (HTML, Markdown, ODF) for an editor to paste.
expect_plain_text_copy() {
    local targets other
    targets=$(xclip -o -selection clipboard -t TARGETS 2>/dev/null) \
        || fail "the clipboard's targets could not be read"
    other=$(echo "$targets" | grep -vxE 'TARGETS|MULTIPLE|TIMESTAMP|SAVE_TARGETS|UTF8_STRING|STRING|TEXT|COMPOUND_TEXT|text/plain(;charset=utf-8)?' || true)
    [ -z "$other" ] || fail "the copy is offered as more than plain text: $(echo "$other" | tr '\n' ' ')"
    echo "$targets" | grep -qx 'text/plain;charset=utf-8\|UTF8_STRING' || fail "the copy is offered as no UTF-8 text"
}

# The digits of the password for a name and a number as the Western code page makes them: the
# square of the name's code sum divided by its number of characters, plus the number's code sum.
expected_digits() {
    /usr/bin/python3 -c 'import sys
name, number = (t.strip(" ").encode("cp1252", "replace") for t in sys.argv[1:])
print(sum(name) ** 2 // len(name) + sum(number))' "$1" "$2"
}

# Presses Ctrl+C in the window, whose focus is on a button, and prints what the clipboard then
# holds.
copy_with_keys() {
    xdotool windowactivate --sync "$1"
    xdotool key ctrl+c
    sleep 0.5
    xclip -o -selection clipboard 2>/dev/null || true
}

# The decimal text of a number with a point between groups of three digits, as the report
# writes sizes.
grouped() {
    echo "$1" | rev | sed 's/[0-9]\{3\}/&./g; s/\.$//' | rev
}

# Checks the block of a drive in a saved report against the sizes that statvfs gives for a
# folder on it: a fixed drive, the exact total, and the free space within what other programs
# may have written meanwhile.
check_drive_block() {
    local report=$1 header=$2 folder=$3 blocks block_size available block reported_free drift
    read -r blocks block_size available <<<"$(stat -f -c '%b %S %a' "$folder")"
    local total=$(( blocks * block_size )) free_now=$(( available * block_size ))
    block=$(grep -A5 -Fx "$header" "$report") || fail "the report has no block '$header'"
    echo "$block" | grep -qx 'Drive Type        = Fixed drive' || fail "$header: not a fixed drive"
    echo "$block" | grep -qx "Total disk space  = $(grouped "$total") Bytes" \
        || fail "$header: the total is not $(grouped "$total"): $block"
    reported_free=$(echo "$block" | sed -n 's/^Free disk space   = \([0-9.]*\) Bytes$/\1/p' | tr -d .)
    [ -n "$reported_free" ] || fail "$header: no free space"
    drift=$(( reported_free > free_now ? reported_free - free_now : free_now - reported_free ))
    [ "$drift" -le $(( 64 * 1024 * 1024 )) ] || fail "$header: the free space is off by $drift bytes"
}

source "$(dirname "${BASH_SOURCE[0]}")/report_form.sh"
