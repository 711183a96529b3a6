#pragma once
// The customer data module: the customer tables the registry forms share, their lookup
// tables, and the per-day log of registration changes that the fiscal register's record 0175
// (changes of a participant's registration) reads from Sped_AlteraClifor.DB.

#include "core/Tabela.h"

#include <QDate>
#include <QString>
#include <functional>

class Consulta;

// Registration items of the customer row as display texts, kept when a row enters edit.
// The tax number is kept as its own kind only: a CNPJ (14 characters) leaves the CPF empty
// and any other text leaves the CNPJ empty.
struct CadastroClifor {
    int filial = 0;
    int codigo = 0;
    QString nome, codPais, inscEst, codMunicipio, inscSuframa, endereco, numero, complemento, bairro;
    QString cnpj, cpf;
};

class TDMClifor {
public:
    explicit TDMClifor(BaseDados& base = BaseDados::Norvel());
    ~TDMClifor();
    TDMClifor(const TDMClifor&) = delete;
    TDMClifor& operator=(const TDMClifor&) = delete;

    Tabela TClifor;             // Clifor.DB, index "Nome do Cliente/Fornecedo"
    Tabela TCliFor2;            // Clifor2.DB, detail of the customer row
    Tabela TFilhos;             // FILHOS.DB, children of the customer row
    Tabela tSped_AlteraClifor;  // change log, detail of the customer row
    Tabela TLimitCod;           // Limitcod.DB
    Tabela TCadCon;             // Contas.DB
    Tabela TConceito;
    Tabela TVendedor;
    Tabela TRegiao;
    Tabela TBanco;
    Tabela TTranspor;
    Tabela TVencto;
    Tabela TPraca;
    Tabela TPaises;
    Tabela tbMunic;             // MUNIC.DB of one state (abreMunicipiosDoEstado)
    Tabela tbUF;                // UF.DB
    Tabela Tclprvend;           // CLPRVEND.DB

    // Set by the registry when the user starts changing a row and again right before it
    // posts; the after-post handler reads it and clears it on every path.
    bool LogAlteracaoPendente = false;
    CadastroClifor CadastroAntesDaEdicao;
    // Today's date for the log (tests fix it).
    std::function<QDate()> Hoje = [] { return QDate::currentDate(); };

    // Handlers installed on TClifor; public so the registry's own posts can run them too.
    bool TCliforBeforeEdit(Tabela& clifor);
    void TCliforAfterPost(Tabela& clifor);

    // Opens TLimitCod on the branch's row after the first-row repair, on the head office's
    // table when the company keeps one customer base for all its stores.
    bool abreLimitCod(int filial, QString* erro = nullptr);

    // Moves the detail tables (Clifor2, children, change log) to the current customer row.
    void acompanhaClifor();

    // The municipalities of one state: the state's IBGE code (coUF of UF.DB, found by its
    // letters) is the prefix of their codes. The caller passes ESTADO or EST_ENT. An unknown
    // state leaves the list empty and returns false.
    bool abreMunicipiosDoEstado(const QString& siglaUF, QString* erro = nullptr);

    // Name of the current customer's credit concept (lookup field NomeConc).
    QString NomeConc();

    // Queries of the module, run on `q` (a Consulta on base()), positioned before the first row.
    // QClprvend: product groups of the customer with their group name and salesperson name.
    bool QClprvend(Consulta& q, int codFil, int codCli);
    // QVende: salespeople of the branch with codes below 100, by name.
    bool QVende(Consulta& q, int codFil);
    // QNivel2: product groups of the branch by name.
    bool QNivel2(Consulta& q, int codFil);
    // The accounting level 1..8 of the branch: level code and name, by name.
    bool QueryNivelContabil(Consulta& q, int nivel, int filial);

    BaseDados& base() const { return *m_base; }

    // Closes every table of the module.
    void fechaTabelas();

private:
    BaseDados* m_base;
    bool m_antesValido = false;  // CadastroAntesDaEdicao belongs to a row that entered edit
    void gravaLogAlteracao(Tabela& clifor, const CadastroClifor& atual);
};

// The module's single instance (created at start right after the branch module).
extern TDMClifor* DMClifor;

// Display texts of the registration items of the current row of a Clifor.DB table.
CadastroClifor CadastroDoClifor(const Tabela& clifor);

// Children rule before a child row is posted: a sacrament's flag is "S" when its date is
// filled and " " when not; an empty date also empties that sacrament's place and church.
void TFilhosBeforePost(Tabela& filhos);

// Municipality postcode: CoCep + "-" + InFaixa left-padded with zeros to three digits;
// empty when InFaixa is empty.
QString CalcCep(const QString& coCep, const QString& inFaixa);

// "yyyy_MM" of a day, as the log's AnoMes keeps it.
QString AnoMesLog(const QDate& dia);

// The message shown when the change log cannot be written.
QString MensagemFalhaLogClifor(const QString& erro);
