#pragma once
// Keeping the customer register clean: customers probably registered twice (same first two
// words of the name in the same city) and the registrations and changes of a period. Both
// fill their own list for the run and print from it.

#include "core/RelatorioTexto.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVariantMap>

class BaseDados;

// First and second word of a name: the text before the first blank, and the text between the
// first and the second blank (to the end when there is no second one).
QPair<QString, QString> DivideNome(const QString& nome);

// One row of the duplicate search, keyed by first word, second word, city and Seq.
struct LinhaDuplicado {
    QString nome, sobreNome, cidade;
    int seq = 1;
    qint64 codigo = 0;
    QString nomeCompl;
    bool duplo = false;
};
// The search over customers read in key order (Cod_Clifor, NOME, CIDADE of each), in key order.
QList<LinhaDuplicado> MontaDuplicados(const QList<QVariantMap>& clientes);

// "Clientes em duplicidade" (TfoRelCliDuplicados).
class RelCliDuplicados : public RelatorioTexto {
public:
    explicit RelCliDuplicados(BaseDados& base);
    const QList<LinhaDuplicado>& linhas() const { return m_linhas; }

protected:
    bool prepara() override;
    void cabecalho() override;
    void corpo() override;

private:
    BaseDados& m_base;
    QList<LinhaDuplicado> m_linhas;
};

// One registration ("I") or change ("A").
struct LinhaManutencao {
    QString movimento, usuario;
    qint64 codigo = 0;
    QDate data;
    QTime hora;
};

struct ParametrosManutencao {
    QDate inicial, final_;
    QString textoInicial, textoFinal;  // as typed, for the title
};

// "Relatório de Manutenção de Clientes" (TfoRelManutencaoClientes).
class RelManutencaoClientes : public RelatorioTexto {
public:
    RelManutencaoClientes(BaseDados& base, const ParametrosManutencao& p);
    const QList<LinhaManutencao>& linhas() const { return m_linhas; }

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosManutencao m_p;
    QList<LinhaManutencao> m_linhas;
    QHash<qint64, QString> m_nomes;
    QHash<QString, QString> m_lojas;
};
