#!/usr/bin/env bash
# Installs the Debian packages that are missing; skips what is there.
#   instala-dependencias.sh programa   what building and running the program needs
#   instala-dependencias.sh [testes]   that, plus the tests' servers, libraries and readers
set -euo pipefail
modo=${1:-testes}
programa=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-ibase libgl-dev
  qt6-translations-l10n
  libsqlite3-dev libpq-dev libsodium-dev libzint-dev libxlsxwriter-dev
  cups-client fonts-liberation2 fonts-dancingscript
)
testes=(
  libgtest-dev libgmock-dev libzbar-dev
  postgresql python3
  firebird3.0-server firebird3.0-utils
  xvfb xauth
  poppler-utils unrtf python3-openpyxl
  valgrind
)
case "$modo" in
  programa) pacotes=("${programa[@]}") ;;
  testes) pacotes=("${programa[@]}" "${testes[@]}") ;;
  *) echo "uso: $0 [programa|testes]" >&2; exit 2 ;;
esac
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
