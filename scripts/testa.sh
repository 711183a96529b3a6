#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, on SQLite and on a throwaway
# PostgreSQL cluster of its own, with a throwaway Firebird server as the remote web database
# (both started here, stopped at the end).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh" testes
# The floors first: an include from a higher floor fails the run before anything is built.
"$raiz/scripts/andares.sh"
dir=${XEVA_BUILD:-$raiz/build}
# A build configured by executa.sh, before the tests' packages were there, has no tests yet.
if [ -f "$dir/build.ninja" ] && [ ! -f "$dir/tests/CTestTestfile.cmake" ]; then
  cmake -S "$raiz" -B "$dir" -DBUILD_TESTING=ON
fi
XEVA_TIPO=${XEVA_TIPO:-CI} "$raiz/scripts/compila.sh"
if [ ! -f "$dir/tests/CTestTestfile.cmake" ]; then
  echo "Os testes não foram configurados (faltam GoogleTest ou zbar?)." >&2
  exit 1
fi

pg=$(mktemp -d /tmp/xeva-pg-XXXXXX)
fb=$(mktemp -d /tmp/xeva-fb-XXXXXX)
trap '"$raiz/scripts/pg-teste.sh" para "$pg" || true; "$raiz/scripts/fb-teste.sh" para "$fb"' EXIT
linha=$("$raiz/scripts/pg-teste.sh" inicia "$pg") || {
  echo "Não foi possível iniciar o PostgreSQL de teste; os testes em PostgreSQL vão falhar." >&2
  linha="XEVA_PG_TESTE="
}
export "${linha?}"

# A password of this run only, never shown.
if [ -z "${XEVA_FB_SENHA:-}" ]; then
  XEVA_FB_SENHA=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 20) || true
  export XEVA_FB_SENHA
fi
export XEVA_BASEWEB_SENHA="$XEVA_FB_SENHA"
linha=$("$raiz/scripts/fb-teste.sh" inicia "$fb") || {
  echo "Não foi possível iniciar o Firebird de teste; os testes da base web vão falhar." >&2
  linha="XEVA_FB_TESTE="
}
export "${linha?}"

cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
