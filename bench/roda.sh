#!/usr/bin/env bash
# Runs the data-layer benchmark on SQLite and on a throwaway PostgreSQL server (with fsync on,
# as a real server), then the balance recompute, bulk settlement, multi-selection and remittance
# benchmarks on SQLite.
# Usage: bench/roda.sh [N] [N_commits]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=${XEVA_BUILD:-$raiz/build}
cmake --build "$dir" --target bench_dados >/dev/null
cmake --build "$dir" --target bench_saldo >/dev/null
cmake --build "$dir" --target bench_baixa_lote >/dev/null
cmake --build "$dir" --target bench_selecao >/dev/null
cmake --build "$dir" --target bench_remessa >/dev/null
pg=$(mktemp -d /tmp/xeva-pg-bench-XXXXXX)
trap '"$raiz/scripts/pg-teste.sh" para "$pg"' EXIT
export "$(XEVA_PG_FSYNC=on "$raiz/scripts/pg-teste.sh" inicia "$pg")"
"$dir/bench/bench_dados" "$@"
"$dir/bench/bench_saldo"
"$dir/bench/bench_baixa_lote"
"$dir/bench/bench_selecao"
"$dir/bench/bench_remessa"
