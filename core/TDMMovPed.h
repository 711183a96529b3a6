#pragma once
// The order/invoice/stock data module of the sibling systems. This program reads the invoice
// header with its customer and the invoice's titles; the rules below fire whenever one of the
// module's tables is posted, deleted or cancelled, whoever does it.

#include "core/Dinheiro.h"
#include "core/Edicoes.h"
#include "core/Tabela.h"

#include <QDate>
#include <functional>

class Consulta;


// The texts of the automatic observation lines.
extern const QString TextoIpiSuspenso;      // "SAIDA COM SUSPENSAO DE IPI, LEI 10.637 ..."
extern const QString MarcaIpiSuspenso;      // "SAIDA COM SUSPENSAO DE IPI"
extern const QString PrefixoOrdemCompra;    // "Ord.Compra: "
extern const QString PrefixoCodigoCliente;  // "Cod Cliente: "

class TDMMovPed {
public:
    explicit TDMMovPed(BaseDados& base = BaseDados::Norvel());
    ~TDMMovPed();
    TDMMovPed(const TDMMovPed&) = delete;
    TDMMovPed& operator=(const TDMMovPed&) = delete;

    Tabela TNotas;                    // Notas.DB: after post, before delete, before cancel
    Tabela TNotai;                    // Notai.DB: before delete
    Tabela TObserfat;                 // Obserfat.DB, lines below 1000
    Tabela TObsCompl;                 // Obserfat.DB, the complement above 1000
    Tabela TNotas_3;                  // NOTAS3.DB
    Tabela TNotasDataSoft;            // NotasDataSoft.DB
    Tabela TCarimbosNotas;            // NOTAS_Carimbos.DB
    Tabela TNotai_3;                  // NOTAI3.DB
    Tabela tbNFE_Notai_Veic;          // nfe_notai_veic.DB
    Tabela Tbnfe_notai_medicamentos;  // nfe_notai_medicamentos.DB
    Tabela TNfe_notai_imp;            // Nfe_notai_imp.DB
    Tabela TEstProma;                 // Estproma.DB
    Tabela TSaldoProd;                // sldpr.DB
    Tabela TModeloNf;                 // ModelosNotasFiscais.DB
    Tabela THistEst;                  // HISTEST.DB
    Tabela TPdcps;                    // Pdcps.DB
    Tabela TPdcpi;                    // Pdcpi.DB
    Tabela TClifor;                   // Clifor.DB
    Tabela TDuplicata;                // Duplicat.DB, detail of QDupli

    // Today for SaldoMes (tests fix it).
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    // Positions TNotas on the invoice (branch, number, type 1, customer, entry date) and TClifor
    // on its customer, opening them when closed. False when there is no such invoice.
    bool PosicionaNotaDoTitulo(int filial, int numNota, int codClifor, const QDate& dataEnt, QString* erro = nullptr);

    // QDupli: the titles of a branch, system and customer by entry date, invoice and due date.
    bool QDupli(Consulta& q, int codFil, const QString& codSis, int clifor);
    // TDuplicata on the title of the query's current row.
    bool acompanhaQDupli(const Consulta& q, QString* erro = nullptr);

    // Calculated fields.
    static Dinheiro Vlr_TotItem(const Tabela& notai);
    static Dinheiro CalcTotalItem(const Tabela& notai);
    // Sum of Fisico of this month's sldpr rows of the current product; 0 while TSaldoProd is closed.
    double SaldoMes() const;
    static QString CALC_DESCRICAO(const Tabela& modelo);

    // Rules of the module's tables (installed on them; public so a copy of a table can use them).
    bool TNotasAfterPost(Tabela& notas, QString* erro);
    bool TNotasBeforeDelete(Tabela& notas, QString* erro);
    void TNotasBeforeCancel(Tabela& notas);
    bool TNotaiBeforeDelete(Tabela& notai, QString* erro);

    BaseDados& base() const { return *m_base; }
    void fechaTabelas();

private:
    BaseDados* m_base;
};

// The module's single instance, created at start right after the customer module.
extern TDMMovPed* DMMovPed;
