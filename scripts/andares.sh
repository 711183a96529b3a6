#!/usr/bin/env bash
# Fails, naming the file and the line, when a file includes one of a higher floor
# (core < registries < titles < collection, documents, cash, reports < factoring < app, demo, bench),
# or when a file of the domain library (outside the ui/ folders) includes a ui/ file or Qt Widgets.
set -euo pipefail
cd "$(dirname "$0")/.."
qtw=$(ls "$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets" 2>/dev/null | grep -E '^Q[A-Za-z]+$' | tr '\n' ' ')
git ls-files -- '*.cpp' '*.h' ':!tests/**' | xargs grep -H -n -E '^\s*#\s*include\s*[<"]' | awk -v qtw="$qtw" '
function andar(p) {
    if (p == "core") return 1; if (p == "registries") return 2; if (p == "titles") return 3
    if (p == "collection" || p == "documents" || p == "cash" || p == "reports") return 4
    if (p == "factoring") return 5; if (p == "app" || p == "demo" || p == "bench") return 6
    return 0
}
BEGIN { n = split(qtw, l, " "); for (i = 1; i <= n; i++) w[l[i]] = 1; ruim = 0 }
{
    i1 = index($0, ":"); arq = substr($0, 1, i1 - 1); resto = substr($0, i1 + 1)
    i2 = index(resto, ":"); linha = substr(resto, 1, i2 - 1); texto = substr(resto, i2 + 1)
    match(texto, /[<"][^>"]+[>"]/); inc = substr(texto, RSTART + 1, RLENGTH - 2)
    split(arq, pa, "/"); fa = andar(pa[1])
    if (fa == 0) next
    if (texto ~ /"/) {
        split(inc, pi, "/")
        ft = (inc ~ /\//) ? andar(pi[1]) : 0
        if (ft > fa) { printf "%s:%s: inclui %s, de um andar acima\n", arq, linha, inc; ruim = 1 }
    }
    dominio = (fa <= 5 && arq !~ /\/ui\//)
    if (dominio) {
        base = inc; sub(/^QtWidgets\//, "", base)
        if ((texto ~ /"/ && inc ~ /(^|\/)ui\//) || inc ~ /^QtWidgets/ || (texto ~ /</ && (base in w))) {
            printf "%s:%s: inclui %s, de janelas, na biblioteca de domínio\n", arq, linha, inc; ruim = 1
        }
    }
}
END { exit ruim }'
