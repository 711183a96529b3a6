#include "registries/CadastroCliforSimples.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"
#include "registries/Registros.h"
#include "registries/TDMClifor.h"

namespace {

const QString kFilial = QStringLiteral("Filial");
const QString kCodigo = QStringLiteral("Cod_Clifor");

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
    const DadosSessao& s = Sessao();
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("IncClifor"), true))
        return false;
    ComecaEdicaoClifor(e, QLatin1Char('I'));
    int classe = 0;
    // The code being included is the one guarded, as in the full registry.
    const int codigo = CodigoNovoClifor(dm, escolheCodigo, &classe);
    if (codigo == 0)
        return false;
    const int filial = s.CodigoFilial;
    Tabela& c = dm.TClifor;
    BaseDados& bl = BaseLimitesClifor(dm);
    e.ClasseCodigo = classe;
    e.codigoIncluido = codigo;

    if (IntegracaoContabil(dm.base(), filial, s.NomeModulo) == QLatin1String("S")) {
        dm.base().garanteDeclarada(QStringLiteral("Contas.DB"));
        if (Consulta::escalar(dm.base(), QStringLiteral("SELECT 1 FROM CONTAS WHERE Filial = ? AND Cod_Reduz = ?"),
                              {filial, codigo})
                .isValid()) {
            Dialogo().mensagem(QStringLiteral("Conta ja cadastrada na contabilidade"));
        } else {
            e.contaPendente = true;
            e.conta = {{kFilial, filial},
                       {QStringLiteral("Cod_Reduz"), codigo},
                       {QStringLiteral("Nivel6"), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'))}};
        }
    }

    c.insere();
    c.defineValor(kFilial, filial);
    c.defineValor(kCodigo, codigo);
    c.defineValor(QStringLiteral("Ativo"), true);
    c.defineValor(QStringLiteral("Cod_Vend1"), 0);
    c.defineValor(QStringLiteral("Tipo"), classe);
    if (!PreparaClifor2(dm, filial, codigo)) {
        c.cancela();
        dm.base().executa(QStringLiteral("DELETE FROM CLIFOR2 WHERE Filial = ? AND Cod_Clifor = ?"), {filial, codigo});
        DevolveCodigo(bl, filial, codigo);
        e.contaPendente = false;
        return false;
    }
    return true;
}

bool AlteraCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e)
{
    Tabela& c = dm.TClifor;
    if (!c.aberta() || c.vazia())
        return false;
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("EditarCliente"), true))
        return false;
    ComecaEdicaoClifor(e, QLatin1Char('A'));
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    if (codigo >= CodigoCliforReservado && !PedeSenhaAcesso(131))
        return false;
    if (!EditaRegistro(c))
        return false;
    e.LimiteAntesDaEdicao = c.numero(QStringLiteral("LIMITCRED"));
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
    v.tipo = static_cast<int>(c.inteiro(QStringLiteral("Tipo")));
    v.codigo = static_cast<int>(c.inteiro(kCodigo));
    return VerificaCgcClifor(dm.base(), v, texto);
}

bool GravaCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t)
{
    Tabela& c = dm.TClifor;
    Tabela& c2 = dm.TCliFor2;
    if (!CliforEmEdicao(c))
        return false;
    const bool inclusao = e.ModoCadastro == QLatin1Char('I');
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    const QString sCodigo = QString::number(codigo);
    if (!ConfereLimiteSimples(c, e))
        return false;
    if (!inclusao) {
        contextoAcesso(QStringLiteral("A"), codigo);
        if (!PedeSenhaAcesso(41))
            return false;
    }
    ValidaNumeroEndereco(t[QStringLiteral("ENDERECO")], t[QStringLiteral("NUMERO")]);
    LimitesCodigo limites;
    QString erro;
    if (!LeLimitesCodigo(BaseLimitesClifor(dm), filial, &limites, &erro)) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Verificar arquivo limitcod.db") : erro);
        return false;
    }

    const QVariantMap antes = LinhaAtual(c);
    for (const char* n : kCamposSimples)
        c.defineValor(QString::fromLatin1(n), t[QString::fromLatin1(n)]);
    QString numero = t[QStringLiteral("NUMERO")];
    numero.remove(QLatin1Char(' '));
    c.defineValor(QStringLiteral("NUMERO"), numero.toInt());
    c.defineValor(QStringLiteral("ICM"), 0.0);
    c.defineValor(QStringLiteral("Sistema"), SistemaPorFaixa(limites, codigo, 0));

    BaseDados& base = dm.base();
    bool ok = base.garanteDeclarada(QStringLiteral("Contas.DB"), &erro) && base.iniciaOperacao(&erro);
    bool gravouClifor2 = false;
    const bool clifor2Inserindo = c2.estado() == Tabela::Estado::Inserindo;
    const QVariantMap antes2 = LinhaAtual(c2);
    if (ok && CliforEmEdicao(c2)) {
        ok = c2.grava(&erro);
        gravouClifor2 = ok;
    }
    bool gravouClifor = false;
    if (ok) {
        ok = c.grava(&erro);
        gravouClifor = ok;
    }
    if (ok && e.contaPendente)
        ok = GravaContaPendenteClifor(base, e.conta, t[QStringLiteral("NOME")], &erro);
    if (ok) {
        const QString texto = (inclusao ? QStringLiteral("Inclusão Cliente  |") : QStringLiteral("Edição de Cliente  | "))
            + sCodigo + QStringLiteral(" |") + t[QStringLiteral("NOME")] + QStringLiteral(" |Cgc ") + t[QStringLiteral("CGC")];
        GravaLogSistema(Sessao().CodigoFilial, QString::fromLatin1(JanelaCadastroClifor),
                        inclusao ? QStringLiteral("I") : QStringLiteral("E"), Sessao().CodigoUsuario, QString(), texto);
        ok = base.confirmaOperacao(&erro);
    }
    if (!ok) {
        if (base.emOperacao())
            base.desfazOperacao();
        // Nothing was kept: both rows go back into edit with what the user had.
        if (gravouClifor)
            VoltaEdicaoClifor(c, antes, inclusao);
        if (gravouClifor2)
            VoltaEdicaoClifor(c2, antes2, clifor2Inserindo);
        Dialogo().erro(erro);
        return false;
    }
    EncerraEdicaoClifor(e);
    ReparaClassesClifor(base, filial, limites);
    return true;
}

void CancelaCliforSimples(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t)
{
    // Only the main address is on this window.
    TextosClifor so;
    so[QStringLiteral("ENDERECO")] = t[QStringLiteral("ENDERECO")];
    so[QStringLiteral("NUMERO")] = t[QStringLiteral("NUMERO")];
    CancelaCadastroClifor(dm, e, so);
}
