# Installs the Debian packages the project needs, when any is missing: apt-get as root,
# otherwise the command to run is named. Sourced by scripts/test, scripts/run and scripts/fuzz.
# The tests compare pictures with netpbm's, ImageMagick's and Pillow's readings of them, and
# drive the window under Xvfb with xdotool, reading it back through libX11; artport chooses the
# colours of a 256-colour picture with libimagequant; the tests kill the programs at each system
# call of a save with strace's fault injection; artport's exports are compiled with gcc and
# assembled with nasm and binutils' as, and timed beside xxd.
PACKAGES=(cmake g++ make pkg-config libgtest-dev libfreetype-dev libpng-dev fonts-pc
          netpbm imagemagick libsdl2-dev xvfb xdotool libx11-6 clang
          libclang-rt-14-dev python3-pil libimagequant-dev strace nasm xxd)
# The web page (scripts/web): emscripten, whose optimiser needs Debian's acorn, Node.js, which
# runs the optimiser and the test driver, and the browser the tests drive; npm fetches the test
# driver's library; dpkg-dev unpacks the libraries' source packages that apt-get source fetches
# for the page's artport.
WEB_PACKAGES=(emscripten node-acorn nodejs chromium dpkg-dev)

# The packages named (the project's own by default) that are not installed.
missing_packages() {
    local p
    for p in "${@:-${PACKAGES[@]}}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

# Installs the project's packages, or the packages named.
install_packages() {
    local missing
    missing=$(missing_packages "${@:-${PACKAGES[@]}}" | tr '\n' ' ')
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing: $missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
            echo "apt-get could not install: $missing" >&2
            return 1
        }
    else
        echo "These packages are missing: $missing" >&2
        echo "Install them with:  sudo apt-get install $missing" >&2
        return 1
    fi
}
