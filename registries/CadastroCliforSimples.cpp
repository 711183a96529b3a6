/*
 * The reduced customer registry. It filters the list by branch and, optionally, by the active
 * flag, and hands inclusion, change, limit and tax-number checks, save and cancel to the full
 * registry's routines with reduced settings. A change goes through AlteraCliforSimples first,
 * which leaves both rows in edit and keeps the old limit; GravaCliforSimples or
 * CancelaCliforSimples then finishes it. The save copies only the data tab's boxes into the row
 * and leaves the writing to GravaLinhasClifor.
 */
#include "registries/CadastroCliforSimples.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"
#include "registries/Registros.h"
#include "registries/TDMClifor.h"

namespace {

const QString kFilial = QStringLiteral("Filial");
const QString kCodigo = QStringLiteral("Cod_Clifor");

// Fills the session's access context before an access code is asked; code 42 gives "Cliente: 42".
void contextoAcesso(const QString& operacao, int codigo)
{
    Sessao().OperacaoAcesso = operacao;
    Sessao().TabelaAcesso = QStringLiteral("CLIFOR");
    Sessao().RegistroAcesso = QStringLiteral("Cliente: ") + QString::number(codigo);
}

// The boxes of the data tab, written back by the save.
const char* const kCamposSimples[] = {"NOME",      "ENDERECO", "CIDADE",    "ESTADO", "COD_CEPEND",
                                      "BAIRRO",    "DDDFax",   "FAX",       "DDDFone1", "TELEFONE1",
                                      "DDDFone2",  "TELEFONE2", "TELEX",    "E_Mail", "CGC"};

}  // namespace

void FiltraCliforSimples(Tabela& clifor, int filial, bool somenteAtivos)
{
    // The table is closed before its filter changes and then reopened with it; a failed open is
    // only shown.
    clifor.fecha();
    if (somenteAtivos)
        clifor.defineFiltro(QStringLiteral("Filial = ? AND Ativo = ?"), {filial, true});
    else
        clifor.defineFiltro(QStringLiteral("Filial = ?"), {filial});
    QString erro;
    if (!clifor.abre(&erro))
        Dialogo().erro(erro);
}

bool IncluiCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const EscolheCodigo& escolheCodigo)
{
    return IncluiCadastroClifor(dm, e, escolheCodigo, RegistroClifor::Simples);
}

bool AlteraCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e)
{
    Tabela& c = dm.TClifor;
    if (!c.aberta() || c.vazia())
        return false;
    // The permission is checked only when the access launcher started the program with a user.
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("EditarCliente"), true))
        return false;
    ComecaEdicaoClifor(e, QLatin1Char('A'));
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    // Codes from 950000 on ask access code 131, so 950000 asks and 949999 does not.
    if (codigo >= CodigoCliforReservado && !PedeSenhaAcesso(131))
        return false;
    if (!EditaRegistro(c))
        return false;
    // The limit before the change is kept so ConfereLimiteCredito can tell whether it changed.
    e.LimiteAntesDaEdicao = c.numero(QStringLiteral("LIMITCRED"));
    // Without a Clifor2 row ready, the customer row's edit is dropped so it does not stay in edit.
    if (!PreparaClifor2(dm, filial, codigo)) {
        c.cancela();
        return false;
    }
    return true;
}

bool ConfereLimiteSimples(Tabela& clifor, EstadoCadastroClifor& e)
{
    // No edition of the full registry's exemptions applies here.
    return ConfereLimiteCredito(clifor, e, 0);
}

bool VerificaCgcSimples(TDMClifor& dm, const QString& texto)
{
    const Tabela& c = dm.TClifor;
    VerificacaoCgc v;
    v.filial = Sessao().CodigoFilial;
    // The row's class is passed so that the duplicate warning compares only rows of the same
    // class.
    v.tipo = static_cast<int>(c.inteiro(QStringLiteral("Tipo")));
    v.codigo = static_cast<int>(c.inteiro(kCodigo));
    return VerificaCgcClifor(dm.base(), v, texto);
}

bool GravaCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t)
{
    Tabela& c = dm.TClifor;
    if (!CliforEmEdicao(c))
        return false;
    const bool inclusao = e.ModoCadastro == QLatin1Char('I');
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    const QString sCodigo = QString::number(codigo);
    // A refused limit has already been put back by the check, and the save stops before any access
    // code.
    if (!ConfereLimiteSimples(c, e))
        return false;
    // Only a change asks access code 41; an inclusion skips it.
    if (!inclusao) {
        contextoAcesso(QStringLiteral("A"), codigo);
        if (!PedeSenhaAcesso(41))
            return false;
    }
    // Only shows messages; the save goes on.
    ValidaNumeroEndereco(t[QStringLiteral("ENDERECO")], t[QStringLiteral("NUMERO")]);
    LimitesCodigo limites;
    QString erro;
    if (!LeLimitesCodigo(BaseLimitesClifor(dm), filial, &limites, &erro)) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Verificar arquivo limitcod.db") : erro);
        return false;
    }

    GravacaoClifor g;
    g.inclusao = inclusao;
    // GravaLinhasClifor runs this inside its save. Blanks are removed from the number, so "12 3"
    // is saved as 123. Sistema follows the code's range with edition 0.
    g.preenche = [&] {
        for (const char* n : kCamposSimples)
            c.defineValor(QString::fromLatin1(n), t[QString::fromLatin1(n)]);
        QString numero = t[QStringLiteral("NUMERO")];
        numero.remove(QLatin1Char(' '));
        c.defineValor(QStringLiteral("NUMERO"), numero.toInt());
        c.defineValor(QStringLiteral("ICM"), 0.0);
        c.defineValor(QStringLiteral("Sistema"), SistemaPorFaixa(limites, codigo, 0));
    };
    g.nome = t[QStringLiteral("NOME")];
    // For code 42 an inclusion gives "Inclusão Cliente  |42 |" followed by the name, " |Cgc " and
    // the tax number.
    g.textoLog = (inclusao ? QStringLiteral("Inclusão Cliente  |") : QStringLiteral("Edição de Cliente  | ")) + sCodigo
                 + QStringLiteral(" |") + t[QStringLiteral("NOME")] + QStringLiteral(" |Cgc ") + t[QStringLiteral("CGC")];
    return GravaLinhasClifor(dm, e, g, limites);
}

void CancelaCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t)
{
    // Only the main address is on this window.
    TextosClifor so;
    // Only the main address and its number go to the full cancel.
    so[QStringLiteral("ENDERECO")] = t[QStringLiteral("ENDERECO")];
    so[QStringLiteral("NUMERO")] = t[QStringLiteral("NUMERO")];
    CancelaCadastroClifor(dm, e, so);
}
