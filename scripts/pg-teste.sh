#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, never a server that is already running:
#   pg-teste.sh inicia DIR   initdb into DIR, start on loopback at a free port, socket in DIR;
#                            prints the connection as XEVA_PG_TESTE=...
#   pg-teste.sh para DIR     stops it and removes DIR
# initdb and postgres refuse root: as root they run as the user "nobody". A throwaway
# cluster needs no durability: fsync is off unless XEVA_PG_FSYNC=on (benchmarks).
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL não instalado" >&2; exit 1; }
acao=${1:-}; dir=${2:-}
[ -n "$dir" ] || { echo "uso: $0 inicia|para DIR" >&2; exit 2; }

como() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$acao" in
inicia)
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
  chmod 700 "$dir"
  como "$bin/initdb" -D "$dir/dados" -U xeva -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1
  porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
  como "$bin/pg_ctl" -D "$dir/dados" -l "$dir/servidor.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $porta -k $dir -c fsync=${XEVA_PG_FSYNC:-off} -c synchronous_commit=${XEVA_PG_FSYNC:-off} -c max_connections=300" start >/dev/null
  echo "XEVA_PG_TESTE=host=127.0.0.1 port=$porta user=xeva"
  ;;
para)
  if [ -f "$dir/dados/postmaster.pid" ]; then
    como "$bin/pg_ctl" -D "$dir/dados" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  ;;
*) echo "uso: $0 inicia|para DIR" >&2; exit 2 ;;
esac
