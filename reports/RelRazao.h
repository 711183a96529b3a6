#pragma once
// "Emissao do Razao": the general ledger of the branch. Per account of the accounting chart in
// the chosen order and range, the opening balance of the month before the period (Slcon), then
// every accounting entry of the period with its running debit/credit balance, optional day and
// month lines and the movement footer. Its own header numbers the pages from a chosen first
// number ("FOLHA:") and drops the pages built before the first page to print. A title that
// begins with "CAIXA" prints the cash layout (ENTRADA/SAIDA, no D/C letters).

#include "core/Dinheiro.h"
#include "core/RelatorioTexto.h"

#include <QDate>
#include <QHash>
#include <array>
#include <memory>

class BaseDados;

struct ParametrosRazao {
    enum class Ordem { Nome, Codigo, Classificacao };
    int mesIni = 0, anoIni = 0, mesFim = 0, anoFim = 0;
    QString titulo = QStringLiteral("RAZAO");
    int paginaInicial = 1;   // number of the first page
    int primeiraImpressa = 1;  // first page actually printed
    Ordem ordem = Ordem::Classificacao;
    qint64 codigoInicial = 0, codigoFinal = 999999;
    QString nomeInicial, nomeFinal = QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzz");
    std::array<QString, 9> nivelInicial, nivelFinal;
    qint64 loteInicial = 1, loteFinal = 99999999;
    int tipoLote = 0;   // 0: every type
    int negocio = 0;    // 0: every business unit
    bool dolar = false, totalPorDia = false, somenteResumo = false, separaDia = false;
};

// The parameters checked with the message of the first fault: 0 none, 1 the title, 2 the first
// page number, 3 the first page printed, 4 a month.
int ConfereRazao(const ParametrosRazao& p);

class RelRazao : public RelatorioTexto {
public:
    RelRazao(BaseDados& base, const ParametrosRazao& p);
    // The title as extended by the run (the window shows it).
    const QString& tituloMontado() const { return titulo; }

protected:
    bool prepara() override;
    void cabecalho() override;
    void corpo() override;

private:
    struct Conta;
    struct Lancamento;
    void conta(const Conta& c);
    void cabecalhoConta(const Conta& c, bool primeiro);
    void rodape(Dinheiro debito, Dinheiro credito);
    void linhaSaldo(const char* rotulo, Dinheiro debito, Dinheiro credito, const QDate& dia);
    void saldo(int coluna, Dinheiro debito, Dinheiro credito);
    bool caixa() const;

    BaseDados& m_base;
    ParametrosRazao m_p;
    std::shared_ptr<QList<Conta>> m_contas;
    std::shared_ptr<QHash<qint64, QList<Lancamento>>> m_lancamentos;
    QHash<qint64, std::pair<Dinheiro, Dinheiro>> m_saldos;
    // Run state of the account in progress.
    Dinheiro m_deb, m_cre, m_diaDeb, m_diaCre, m_mesDeb, m_mesCre, m_movDeb, m_movCre, m_vaiDeb, m_vaiCre;
    Dinheiro m_abertura;
    QChar m_letraAbertura;
};
