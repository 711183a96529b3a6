#pragma once
// Bank accounts of the branches (Banco.DB, declared with the registries): the values the bank
// files read, and the rules of the account registry.

#include "core/Acesso.h"  // ModoCadastro
#include "core/Dinheiro.h"
#include "collection/EdicoesCobranca.h"

#include <QString>
#include <QStringList>

class BaseDados;
class Tabela;

// "N.S.A" is no column name on either backend: stored as N_S_A.
inline const char* const CampoNsa = "N_S_A";
inline const char* const JanelaBancos = "FoCadastroBancos";


// The account's values that the remittance files read.
struct ContaBanco {
    int filial = 0;
    int codigo = 0;
    QString numero;      // "001"
    QString agencia;
    QString nome;
    QString abrev;
    int tdocCod = 0;
    QString codCar, codOco, tipOrg, instr1, instr2;
    qint64 nrRemessa = 0;
    int ddProt = 0;
    QString tpJuro;
    double txJuro = 0;   // monthly rate in percent
    QString tipCar;
    QString cnab;
    QString variacao;
    QString codProduto;
    double multa = 0;
    int diasMulta = 0;
    QString dvAg, dvCc, dvAgCc;
    QString bcoConta;
    QString iniArqRem;
    QString contBc;
    QString tipoServ;

    int numeroInteiro() const { return numero.trimmed().toInt(); }
};

// The account (filial, codigo) as stored; false when it does not exist.
bool LeContaBanco(BaseDados& base, int filial, int codigo, ContaBanco* conta, QString* erro = nullptr);

// Opens `banco` on the account's row and takes its lock for a run over the account's titles (a
// remittance, a return): one such run per account at a time. Another desk holding it gets the
// question `emUso` (%1 the account's code and short name) under "Conta em uso": OK waits (the
// wait can be cancelled), Cancel gives up. False when the run must not go on (its message shown).
bool TravaContaBancaria(Tabela& banco, const ContaBanco& conta, const QString& emUso);

// ---- the registry (TFoCadastroBancos)

// The two lists the window keeps outside the record.
QStringList ItensCnabLayout();       // "240", "400"
QStringList ItensCodigoProduto();    // "", "0014 - Cobrança cedente", ..., "1715"
// The list positions an account opens with.
int IndiceCnabLayout(const QString& cnab);          // "400" -> 1, anything else -> 0
int IndiceCodigoProduto(const QString& codProduto); // item whose first four characters match, else 0

// MAX(Cod_Banco) + 1 of the branch, 1 when it has none.
qint64 ProximoCodigoBanco(BaseDados& base, int filial);
// "Incluir Novo" / "Codigo", "Codigo invalido", "Codigo ja existe"; leaves `banco` inserting
// the new key with REM_TPJURO "1".
bool IncluiBanco(Tabela& banco, int filial);
// The remittance layout's check of an account that writes files ("Arquivo Remessa" filled): the
// refusal naming the field, empty when fine or when no layout writes the bank's files.
QString ConfereLeiauteConta(const ContaBanco& conta);
// "Tipo de Serviço não foi informado." keeps the record open; then the lists into the record,
// the layout's check (a refusal keeps it open too), the post, the audit line, and the edition-7
// copy of branch 1's account.
bool GravaBanco(Tabela& banco, ModoCadastro modo, const QString& cnab, const QString& itemProduto);
// Question, PodeExcluirBanco, deletion, "X" line.
bool ExcluiBanco(Tabela& banco);
QString TextoLogBanco(const QString& inicio, const Tabela& banco);
