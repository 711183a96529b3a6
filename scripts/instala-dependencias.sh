#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; skips what is there.
set -euo pipefail
pacotes=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
  libsqlite3-dev libgtest-dev libgmock-dev
  postgresql python3
  cups-client libzint-dev libzbar-dev fonts-liberation2 fonts-dancingscript
  libsodium-dev
  firebird3.0-server firebird3.0-utils libqt6sql6-ibase
  xvfb xauth
  poppler-utils unrtf python3-openpyxl libxlsxwriter-dev
)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Instalando: ${faltam[*]}"
# The Firebird package would start the system's service; the tests run a server of their own.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | "${sudo_cmd[@]}" tee /usr/sbin/policy-rc.d >/dev/null
  "${sudo_cmd[@]}" chmod 755 /usr/sbin/policy-rc.d
  trap '"${sudo_cmd[@]}" rm -f /usr/sbin/policy-rc.d' EXIT
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${faltam[@]}"
