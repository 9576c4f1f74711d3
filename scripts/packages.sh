# The Debian packages Fernwink needs, and the function that installs the
# missing ones. Sourced by ./run and ./test.

# Building the program and its tests; python3-markdown makes the user's
# guide into HTML.
FERNWINK_BUILD_PACKAGES="cmake ninja-build g++ pkg-config python3-markdown
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-svg-dev
  libx11-dev libx11-xcb-dev libxtst-dev libxext-dev libxi-dev
  libpulse-dev libcanberra-dev
  libwayland-dev libwayland-bin libxkbcommon-dev plasma-wayland-protocols"

# What the desktop program uses on a user's machine beyond its libraries:
# opening documents and addresses, the sound theme of its beeps, the
# codecs of sound files, and the faces that stand in for the windows'
# fonts (src/ui/DesignFonts.cpp).
FERNWINK_RUN_PACKAGES="xdg-utils sound-theme-freedesktop libcanberra-pulse
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-liberation fonts-open-sans fonts-sil-andika
  qt6-wayland qt6-translations-l10n"

# `./run --demo --bluetooth`: a private bus and the fake BlueZ on it.
FERNWINK_BLUETOOTH_DEMO_PACKAGES="dbus python3-dbusmock"

# Running the tests against real services, one line per kind of service.
FERNWINK_TEST_PACKAGES="dbus
  xvfb xauth x11-utils xinput xdotool imagemagick python3-xlib trayer
  pulseaudio pulseaudio-utils sox sound-theme-freedesktop libcanberra-pulse
  pipewire pipewire-pulse wireplumber
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools
  mpv mpv-mpris playerctl python3-dbusmock python3-gi libglib2.0-bin
  xdg-utils file
  socat
  desktop-file-utils
  sway wev grim x11-xserver-utils
  kwin-wayland mutter gstreamer1.0-pipewire xdg-desktop-portal"

# The benchmarks under bench/ (run by hand): perf counts a program's CPU.
FERNWINK_BENCH_PACKAGES="linux-perf"

# The Windows build: the cross compiler (posix threads), wine to run its
# tests, NSIS for the installer, the locales of the code-page tests (their
# sources, for localedef), the pictures turned into bitmaps, an
# X server with a tray for the tests of the Win32 windows, and gdb, which
# reads the installed program's symbols kept by the build. ./test installs
# them; ./run needs none.
FERNWINK_WINDOWS_PACKAGES="g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis locales
  librsvg2-bin imagemagick xvfb xauth trayer gdb"

fernwink_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then sudo="sudo"; else
      echo "These packages are missing and this is not root: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What ./run starts: the desktop program, and the simulated phone and the
# KeyMap tool of its demo.
FERNWINK_RUN_TARGETS="fernwink fernwink-phonesim fernwink-kmap"

# Configures DIR with the given cmake options and builds everything.
fernwink_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir"
}

# Configures as fernwink_build does and builds only what ./run starts: on a
# first build a few dozen targets instead of every test and benchmark.
fernwink_build_run_targets() {
  local dir=$1; shift
  # shellcheck disable=SC2086
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null && cmake --build "$dir" --target $FERNWINK_RUN_TARGETS
}
