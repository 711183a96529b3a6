#!/usr/bin/env bash
# A throwaway Firebird 3 server for the tests, never the system's service, its files or port 3050:
#   fb-teste.sh inicia DIR   makes DIR a Firebird root of its own (firebird.conf, security database,
#                            lock and temporary files), starts /usr/sbin/firebird on loopback at a
#                            free port and creates DIR/web.fdb from baseweb.sql;
#                            prints the database as XEVA_FB_TESTE=127.0.0.1/PORT:DIR/web.fdb
#   fb-teste.sh para DIR     stops it and removes DIR
# The SYSDBA password is XEVA_FB_SENHA. It reaches the tools only through ISC_PASSWORD and isql's
# standard input: a command line shows in ps, a file outlives the run.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
servidor=/usr/sbin/firebird
isql=/usr/bin/isql-fb
ddl_seguranca=/usr/share/firebird/3.0/security.sql
pacote=$(ls -d /usr/lib/*/firebird/3.0 2>/dev/null | head -n 1)
acao=${1:-}; dir=${2:-}
[ -n "$dir" ] || { echo "uso: $0 inicia|para DIR" >&2; exit 2; }

# Configuration, messages, lock and temporary files come from DIR. The package fixes the log's
# place (/var/log/firebird): as root the tools run as "nobody", who cannot write there.
ambiente() {
  export FIREBIRD="$dir" FIREBIRD_MSG="$dir" FIREBIRD_LOCK="$dir/lock" FIREBIRD_TMP="$dir/tmp" \
    ISC_USER=SYSDBA
  unset ISC_PASSWORD
}

como=()
[ "$(id -u)" -eq 0 ] && como=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)

# True when PID is the server started for DIR (a stale pid file may name another process).
nosso() {
  [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$servidor" ] &&
    tr '\0' '\n' <"/proc/$1/environ" 2>/dev/null | grep -qxF "FIREBIRD=$dir"
}

para_servidor() {
  local pid i
  pid=$(cat "$dir/firebird.pid" 2>/dev/null) || return 0
  [[ "$pid" =~ ^[0-9]+$ ]] && nosso "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
}

falha() {
  echo "fb-teste.sh: $1 (veja $dir/*.log)" >&2
  para_servidor
  exit 1
}

# isql's messages may quote a statement: the password never reaches the log.
isql_registra() {
  local log=$1 saida; shift
  if saida=$("${como[@]}" "$@" 2>&1); then
    return 0
  else
    saida=${saida//"$XEVA_FB_SENHA"/<senha>}
    printf '%s\n' "${saida//"$senha_sql"/<senha>}" >>"$dir/$log"
    return 1
  fi
}

case "$acao" in
inicia)
  [ -x "$servidor" ] && [ -x "$isql" ] && [ -f "$ddl_seguranca" ] && [ -n "$pacote" ] ||
    { echo "Firebird 3 não instalado (firebird3.0-server, firebird3.0-utils)" >&2; exit 1; }
  [ -n "${XEVA_FB_SENHA:-}" ] ||
    { echo "XEVA_FB_SENHA não definida: informe a senha do SYSDBA do Firebird de teste" >&2; exit 1; }
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd -P)
  [[ "$dir" =~ ^[A-Za-z0-9._/-]+$ ]] ||
    { echo "O diretório do Firebird de teste só pode ter letras, dígitos, '.', '_', '-' e '/': $dir" >&2; exit 2; }
  [ -z "$(ls -A "$dir")" ] || { echo "O diretório $dir não está vazio" >&2; exit 2; }
  chmod 700 "$dir"
  mkdir "$dir/lock" "$dir/tmp"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir" "$dir/lock" "$dir/tmp"
  for f in plugins intl lib UDF firebird.msg plugins.conf fbtrace.conf; do
    [ -e "$pacote/$f" ] && ln -s "$pacote/$f" "$dir/$f"
  done
  : >"$dir/databases.conf"
  senha_sql=${XEVA_FB_SENHA//\'/\'\'}
  ambiente

  escreve_conf() {
    cat >"$dir/firebird.conf" <<EOF
ServerMode = Super
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $1
SecurityDatabase = $dir/security3.fdb
DatabaseAccess = Restrict $dir
TempDirectories = $dir/tmp
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
WireCrypt = Enabled
UdfAccess = None
ExternalFileAccess = None
GuardianOption = 0
EOF
  }
  escreve_conf 0

  # The security database, embedded (no server yet), with SYSDBA's password.
  isql_registra seguranca.log "$isql" -q -b < <(
    printf "create database '%s';\n" "$dir/security3.fdb"
    cat "$ddl_seguranca"
    printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$senha_sql"
  ) || falha "não foi possível criar a base de segurança do Firebird de teste"

  # A port free now may be taken before the server binds it: then another one.
  for _ in 1 2 3; do
    porta=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()')
    escreve_conf "$porta"
    (cd "$dir" && unset XEVA_FB_SENHA XEVA_BASEWEB_SENHA && exec setsid "${como[@]}" "$servidor") \
      </dev/null >>"$dir/servidor.log" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/firebird.pid"
    pronto=
    for ((i = 0; i < 300; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      if (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null; then pronto=1; break; fi
      sleep 0.1
    done
    [ -n "$pronto" ] && break
    kill -0 "$pid" 2>/dev/null && falha "o Firebird de teste não aceitou conexões em 30 s"
    wait "$pid" 2>/dev/null || true
  done
  [ -n "$pronto" ] || falha "o Firebird de teste não iniciou"

  nome="127.0.0.1/$porta:$dir/web.fdb"
  ISC_PASSWORD=$XEVA_FB_SENHA isql_registra web.log "$isql" -q -b < <(
    printf "create database '%s' default character set UTF8;\n" "$nome"
    cat "$raiz/scripts/baseweb.sql"
  ) || falha "não foi possível criar a base web no Firebird de teste"
  echo "XEVA_FB_TESTE=$nome"
  ;;
para)
  [ -d "$dir" ] || exit 0
  dir=$(cd "$dir" && pwd -P)
  para_servidor
  rm -rf "$dir"
  ;;
*) echo "uso: $0 inicia|para DIR" >&2; exit 2 ;;
esac
