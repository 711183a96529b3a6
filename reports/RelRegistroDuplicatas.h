#pragma once
// "Registro de Duplicatas": the register book of the titles issued in a period, one line per
// title, a total per issue day and a grand total, on pages numbered from a typed first page,
// with its own page header and fixed break lines.

#include "core/Dinheiro.h"
#include "core/RelatorioTexto.h"

#include <QDate>

class BaseDados;

struct ParametrosRegistro {
    qint64 cliforInicial = 0, cliforFinal = 999999;
    qint64 docInicial = 0, docFinal = 999999;
    QDate emissaoInicial, emissaoFinal;
    int paginaInicial = 2;
    bool porDuplicata = false;  // "Data de Emissao + Duplicata"
    bool somenteResumo = false;
    bool aVista = false;
    bool juros = false;
};

class RelRegistroDuplicatas : public RelatorioTexto {
public:
    RelRegistroDuplicatas(BaseDados& base, const ParametrosRegistro& p);

protected:
    bool prepara() override;
    void cabecalho() override;
    void corpo() override;

private:
    struct Linha;
    void totalDia();

    BaseDados& m_base;
    ParametrosRegistro m_p;
    std::shared_ptr<QList<Linha>> m_linhas;
    QDate m_dia;
    Dinheiro m_valorDia, m_jurosDia;
};
