#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, on SQLite and on a throwaway
# PostgreSQL cluster of its own (started here, stopped at the end).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instala-dependencias.sh"
"$raiz/scripts/compila.sh"
dir=${XEVA_BUILD:-$raiz/build}

pg=$(mktemp -d /tmp/xeva-pg-XXXXXX)
trap '"$raiz/scripts/pg-teste.sh" para "$pg"' EXIT
linha=$("$raiz/scripts/pg-teste.sh" inicia "$pg") || {
  echo "Não foi possível iniciar o PostgreSQL de teste; os testes em PostgreSQL vão falhar." >&2
  linha="XEVA_PG_TESTE="
}
export "${linha?}"

cd "$dir"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
