# What the test scripts share; each sources it.

# Ends the script, with the reason on standard error, when a check fails.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Sets `scratch` to a folder of the script's own for what it writes, removed when the script
# ends, however it ends. For scripts that set no other trap on EXIT.
make_scratch() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
}

# The command line is run as from a console without a desktop: no display of any kind is named.
forget_display() {
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE WAYLAND_SOCKET
}
