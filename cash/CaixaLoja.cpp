/*
 * Runs the store till's day: opening the day's row in FechCaix, closing it through
 * FechamentoCaixa, numbered hand-overs between users in FechCaii, and showing a closing window.
 * Each writing path checks the user's password and asks for confirmation before touching the
 * database. Fica means nothing was written and the form stays, Recusado means the write was
 * refused, and Gravado means it was stored. FechamentoCaixa keeps the day's row in edit from
 * `abre` until `confirma` saves it or `fecha`/the destructor cancels it, and it writes into a
 * caller-supplied ValoresFechamentoCaixa.
 */
#include "cash/CaixaLoja.h"

#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

// Value sets handed by reference to FechamentoCaixa, which writes the entries' source, the
// histories and the cash amount through them.
ValoresFechamentoCaixa ValoresRelFechaPeriodo;
ValoresFechamentoCaixa ValoresRelFechaPeriodoQuesna;

XEVA_DECLARA_TABELA(FechCaii)
{
    // Till hand-overs; no window of the program reads them back.
    return DeclaracaoTabela{
        QStringLiteral("FechCaii.DB"),
        {
            CData("Data", true),
            CInt("Seq", true),
            CText("Usu_Anterior", 6),
            CText("Usu_Atual", 6),
            CNum("Valor"),
            CInt("Cupom"),
            CHora("Hora"),
        },
        {QStringLiteral("Data"), QStringLiteral("Seq")},
        {},
    };
}

namespace {
// Opening and closing share this table, with one row located by the day alone.
const QString kFechCaix = QStringLiteral("FechCaix.db");
// A clash on the day's number takes the next; past this many the database is in trouble.
constexpr int TentativasSequencia = 20;
}  // namespace

ResultadoCaixa AbreCaixa(BaseDados& base, BaseDados& usuarios, const QDate& dia, Dinheiro valor,
                         const QString& usuario, const QString& senha)
{
    if (!ConfereUsuarioCaixa(usuarios, usuario, senha))
        return ResultadoCaixa::Fica;
    if (!Dialogo().confirma(QStringLiteral("Confirma a abertura do CAIXA?")))
        return ResultadoCaixa::Fica;
    Tabela t(base, kFechCaix);
    QString erro;
    if (!t.abre(&erro)) {
        Dialogo().erro(erro);
        return ResultadoCaixa::Fica;
    }
    t.insere();
    t.defineValor(QStringLiteral("Data"), dia);
    t.defineValor(QStringLiteral("Vlr_Abertura"), valor);
    t.defineValor(QStringLiteral("Usu_Abertura"), usuario);
    bool inserida = false;
    // A failed write drops the pending insert so the table is not left in insert state.
    if (!t.gravaSeAusente(&inserida, &erro)) {
        t.cancela();
        Dialogo().erro(erro);
        return ResultadoCaixa::Fica;
    }
    // The day already had a row: gravaSeAusente inserted nothing, so the existing opening is left
    // untouched.
    if (!inserida) {
        Dialogo().mensagem(QStringLiteral("O caixa do dia %1 já está aberto; nada foi gravado.")
                               .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));
        return ResultadoCaixa::Recusado;
    }
    return ResultadoCaixa::Gravado;
}

FechamentoCaixa::FechamentoCaixa(BaseDados& base, ValoresFechamentoCaixa& valores)
    : m_t(base, kFechCaix), m_valores(&valores)
{
}

FechamentoCaixa::~FechamentoCaixa()
{
    // Ensures an object destroyed mid-edit does not leave its row in edit.
    if (m_t.aberta())
        m_t.cancela();
}

bool FechamentoCaixa::abre(const QDate& dia)
{
    QString erro;
    if (!m_t.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Without an opening row there is nothing to close; the table is closed so `aberto` stays
    // false.
    if (!m_t.procuraChave({dia})) {
        Dialogo().mensagem(QStringLiteral("O caixa do dia %1 não foi aberto.").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));
        m_t.fecha();
        return false;
    }
    if (!m_t.edita(&erro)) {
        // A lock held by another user gets its own message; other failures show the driver text.
        Dialogo().mensagem(m_t.ultimaFalha() == FalhaBanco::Bloqueio
                               ? QStringLiteral("Existe outro usuário alterando este registro")
                               : erro);
        m_t.fecha();
        return false;
    }
    m_t.defineValor(QStringLiteral("Vlr_Entradas"), m_valores->TotalEntradasCaixa);
    // The running total starts as opening plus entries; `saiDiversas` later recomputes it with the
    // sundry movements.
    m_total = abertura() + m_valores->TotalEntradasCaixa;
    return true;
}

Dinheiro FechamentoCaixa::somaDia() const
{
    // Example: opening 100, entries 500, sundry in 20, sundry out 30 gives 590.
    return abertura() + entradas() + entradasDiversas() - saidasDiversas();
}

void FechamentoCaixa::saiDiversas()
{
    m_total = somaDia();
    // Closing value is the day's sum minus refunds: 590 − 40 gives 550.
    m_t.defineValor(QStringLiteral("Vlr_Fechamento"), m_total - devolucao());
}

void FechamentoCaixa::saiDevolucao()
{
    // Same closing value as `saiDiversas`, but `m_total` is not refreshed.
    m_t.defineValor(QStringLiteral("Vlr_Fechamento"), somaDia() - devolucao());
}

ResultadoCaixa FechamentoCaixa::confirma(BaseDados& usuarios, const QString& usuario, const QString& senha,
                                         const QString& historicoEntradas, const QString& historicoSaidas)
{
    if (!aberto())
        return ResultadoCaixa::Fica;
    if (!ConfereUsuarioCaixa(usuarios, usuario, senha))
        return ResultadoCaixa::Fica;
    if (!Dialogo().confirma(QStringLiteral("Os valores informados estão corretos?")))
        return ResultadoCaixa::Fica;
    // Histories are cut to 40 characters and stored in the shared values before the save, so they
    // stay there even if the save fails.
    m_valores->HistoricoEntradasDiversas = historicoEntradas.left(40);
    m_valores->HistoricoSaidasDiversas = historicoSaidas.left(40);
    m_t.defineValor(QStringLiteral("Usu_Fechamento"), usuario);
    QString erro;
    if (!m_t.grava(&erro)) {
        Dialogo().erro(erro);
        return ResultadoCaixa::Fica;
    }
    return ResultadoCaixa::Gravado;
}

void FechamentoCaixa::fecha(Dinheiro dinheiro)
{
    // The cash amount is stored even when the table was never opened.
    m_valores->ValorDinheiroCaixa = dinheiro;
    if (m_t.aberta()) {
        m_t.cancela();
        m_t.fecha();
    }
}

ResultadoCaixa TransfereCaixa(BaseDados& base, BaseDados& usuarios, const QDate& hoje, const QTime& hora,
                              const TransferenciaCaixa& d, int* seq)
{
    // Zero value and identical users are refused before any password check.
    if (d.valor == Dinheiro()) {
        Dialogo().mensagem(QStringLiteral("O valor não pode ser zero!"));
        return ResultadoCaixa::Fica;
    }
    if (d.usuarioSai == d.usuarioEntra) {
        Dialogo().mensagem(QStringLiteral("Os usuários não podem ser iguais!"));
        return ResultadoCaixa::Fica;
    }
    // Both passwords must match, each checked under its own label.
    if (!ConfereUsuarioCaixa(usuarios, d.usuarioSai, d.senhaSai, QStringLiteral("Sai"))
        || !ConfereUsuarioCaixa(usuarios, d.usuarioEntra, d.senhaEntra, QStringLiteral("Entra")))
        return ResultadoCaixa::Fica;
    if (!Dialogo().confirma(QStringLiteral("Confirma a Transferência?")))
        return ResultadoCaixa::Fica;

    QString erro;
    // The table is made before the transaction: DDL inside it would serialise every desk.
    if (!base.garanteDeclaradas({QStringLiteral("FechCaii.DB"), QStringLiteral("Filial.DB")}, &erro)) {
        Dialogo().erro(erro);
        return ResultadoCaixa::Fica;
    }
    // Reading the coupon and the day's highest number, then inserting, all run in one transaction;
    // `falha` rolls it back and shows `erro`.
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return ResultadoCaixa::Fica;
    }
    auto falha = [&] {
        operacao.desfaz();
        Dialogo().erro(erro);
        return ResultadoCaixa::Fica;
    };
    const QVariant cupom = Consulta::escalar(base, QStringLiteral("SELECT UltimaNota FROM Filial WHERE Filial = ?"),
                                             {Sessao().CodigoFilial}, &erro);
    // Only a non-empty `erro` counts as failure; a missing branch row gives a null coupon, stored
    // as 0.
    if (!erro.isEmpty())
        return falha();
    const QVariant maior = Consulta::escalar(base, QStringLiteral("SELECT MAX(Seq) FROM FechCaii WHERE Data = ?"),
                                             {hoje}, &erro);
    if (!erro.isEmpty())
        return falha();
    Tabela t(base, QStringLiteral("FechCaii.DB"));
    if (!t.abre(&erro))
        return falha();
    // Numbering starts at the day's highest plus one, or 1 on an empty day. If another desk took
    // that number, the insert is skipped, cancelled and retried with the next: highest 4 tries 5,
    // then 6. After 20 clashes it gives up.
    int n = maior.isNull() ? 1 : maior.toInt() + 1;
    for (int tentativa = 0;; ++tentativa, ++n) {
        if (tentativa == TentativasSequencia) {
            erro = QStringLiteral("Não foi possível numerar a transferência; tente novamente.");
            return falha();
        }
        t.insere();
        t.defineValor(QStringLiteral("Data"), hoje);
        t.defineValor(QStringLiteral("Seq"), n);
        t.defineValor(QStringLiteral("Valor"), d.valor);
        t.defineValor(QStringLiteral("Usu_Anterior"), d.usuarioSai);
        t.defineValor(QStringLiteral("Usu_Atual"), d.usuarioEntra);
        t.defineValor(QStringLiteral("Cupom"), cupom.isNull() ? 0 : cupom.toInt());
        t.defineValor(QStringLiteral("Hora"), hora);
        bool inserida = false;
        if (!t.gravaSeAusente(&inserida, &erro)) {
            t.cancela();
            return falha();
        }
        if (inserida)
            break;
        t.cancela();
    }
    if (!operacao.confirma(&erro))
        return falha();
    // The number reaches the caller only after the commit, and only when a pointer was given.
    if (seq)
        *seq = n;
    return ResultadoCaixa::Gravado;
}

bool MostraFechamentoCaixa(const QString& classe, const QDate& dia)
{
    // The window receives the day as a property and reports through "pronto" whether it could
    // load. If it could not, it is deleted and nothing is shown; otherwise it opens modal.
    QObject* janela = Janelas().obtem(classe);
    if (!janela)
        return false;
    janela->setProperty("dia", dia);
    if (!janela->property("pronto").toBool()) {
        delete janela;
        return false;
    }
    return Janelas().mostra(classe, Exibicao::Modal);
}
