#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing,
# and generates the comma-decimal locale the number-text tests use.
# `install-deps.sh fuzz` installs clang and its libFuzzer runtime instead:
# they are large and only `make fuzz` needs them (the tests replay the fuzz
# corpus with g++).
set -eu
PKGS="cmake ninja-build ccache g++ pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev fonts-noto-cjk xvfb xauth locales clang-format libqcustomplot-dev qt6-svg-dev \
libsqlite3-dev sqlite3 libgsl-dev nlohmann-json3-dev qt6-tools-dev qt6-l10n-tools"
if [ "${1:-}" = "fuzz" ]; then
  PKGS="cmake ninja-build clang libclang-rt-dev libgtest-dev libgmock-dev libsqlite3-dev libgsl-dev \
nlohmann-json3-dev"
fi
TEST_LOCALE="de_DE.UTF-8"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
need_root() {
  if [ -n "$SUDO" ] && ! command -v sudo >/dev/null 2>&1; then
    echo "install-deps: $1 needs root; run 'make' as root or install sudo." >&2
    exit 1
  fi
}
export DEBIAN_FRONTEND=noninteractive

missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing missing packages:$missing"
  need_root "installing packages"
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq -o Dpkg::Use-Pty=0 --no-install-recommends $missing
fi

if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\{0,1\}8'; then
  echo "Generating locale $TEST_LOCALE"
  need_root "generating a locale"
  if ! grep -qx "$TEST_LOCALE UTF-8" /etc/locale.gen 2>/dev/null; then
    echo "$TEST_LOCALE UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null
fi
