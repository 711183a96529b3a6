/*
 * Carries out the credit-bureau (SPC) release of a paid-off title, the receipt number of a
 * settlement and the printed receipts. LiberaSpc checks the edition and that both the title's
 * ledger and the session's are "0", then hands off to LiberaSpcTitulo. That function locks the
 * customer's row, reads the title, clears its flag, writes the withdrawal row when the rule asks
 * for it, then clears the stored number. ImprimeReciboBaixa either calls the installed receipt
 * window or prints a character-cell receipt numbered by NumeroReciboBaixa, which needs no
 * operation open because it commits its own. The receipt window lives in one static slot shared by
 * the define, show and print functions.
 */
#include "titles/SpcRecibos.h"

#include "core/ReciboSimples.h"
#include "titles/EdicoesTitulos.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Tabela.h"
#include "core/ValorPorExtenso.h"
#include "titles/Cheques.h"

#include <QLocale>

namespace {
// The function-local static is built on first use; until DefineJanelaEmiteRecibo stores a window
// it holds an empty function that tests false.
JanelaEmiteRecibo& janelaRecibo()
{
    static JanelaEmiteRecibo j;
    return j;
}

// Records the message through DefineErro and returns false, so every failure path ends in one
// statement.
bool falha(QString* erro, const QString& texto)
{
    DefineErro(erro, texto);
    return false;
}

const QString kChaveTitulo = ChaveDuplicata::condicao();
const QString kChaveBaixa = kChaveTitulo + QStringLiteral(" AND Num_Seq = ?");

// The bound values of kChaveBaixa are the title's key values followed by the sequence, in the
// order of its placeholders.
QVariantList valoresBaixa(const ChaveDuplicata& t, int sequencia)
{
    QVariantList v = t.valores();
    v << sequencia;
    return v;
}

// The affected-row count is written only when the caller passes a pointer.
bool executa(BaseDados& base, const QString& sql, const QVariantList& valores, QString* erro, int* afetadas = nullptr)
{
    Consulta c(base, sql, valores);
    if (!c.executa(erro))
        return false;
    if (afetadas)
        *afetadas = c.linhasAfetadas();
    return true;
}
}  // namespace

// --- SPC release

bool LiberaSpc(BaseDados& base, const ChaveDuplicata& titulo, bool* lembrete, QString* erro)
{
    // Cleared first, so every early return leaves the caller without a reminder.
    if (lembrete)
        *lembrete = false;
    // A key with an empty ledger stands for the session's current ledger.
    const QString sistema = titulo.sistema.isEmpty() ? Sessao().SistemaAtual : titulo.sistema;
    // Outside edition and ledger "0" there is nothing to release, and that counts as success.
    if (!EdicaoLiberaSpc(Sessao().EdicaoFilial) || sistema != QLatin1String("0")
        || Sessao().SistemaAtual != QLatin1String("0"))
        return true;
    return LiberaSpcTitulo(base, titulo, lembrete, erro);
}

bool LiberaSpcTitulo(BaseDados& base, const ChaveDuplicata& titulo, bool* lembrete, QString* erro, const RegraSpc& regra)
{
    if (lembrete)
        *lembrete = false;
    const QString sistema = titulo.sistema.isEmpty() ? Sessao().SistemaAtual : titulo.sistema;
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                                 QStringLiteral("RegSpc.DB")}, erro))
        return false;

    GuardaOperacao operacao(base, erro);
    if (!operacao.ativa())
        return false;
    // Undoes the operation and reports `e`, so no partial change of this release survives a
    // failure.
    auto desiste = [&](const QString& e) {
        operacao.desfaz();
        return falha(erro, e);
    };
    QString e;

    // One desk at a time per customer: the customer's row is taken before anything is read, so
    // a desk paying off the customer's other flagged title waits here and then sees this one.
    if (!executa(base, QStringLiteral("UPDATE Clifor SET Cod_Clifor = Cod_Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                 {titulo.filial, titulo.codClifor}, &e))
        return desiste(e);

    // The copy carries the resolved ledger, so the title statements match the row even when the
    // caller left the ledger empty.
    ChaveDuplicata chave = titulo;
    chave.sistema = sistema;
    Consulta q(base, QStringLiteral("SELECT Saldo, RegSpc, NumRegSpc FROM Duplicat WHERE ") + kChaveTitulo, chave.valores());
    if (!q.executa(&e))
        return desiste(e);
    if (!q.proximo())
        return desiste(QStringLiteral("Duplicata não encontrada: %1").arg(titulo.duplicata));
    const Dinheiro saldo = q.dinheiro(QStringLiteral("Saldo"));
    const bool registrada = q.logico(QStringLiteral("RegSpc"));
    const QString numRegSpc = q.texto(QStringLiteral("NumRegSpc"));
    // Replacing the query with an empty one ends the read of the title before the same table is
    // updated.
    q = Consulta(base);
    // A title still owing, for example a balance of 0.01, or one not flagged, keeps everything as
    // it is; the operation is confirmed with no change.
    if (saldo > Dinheiro() || !registrada) {
        if (!operacao.confirma(erro))
            return false;
        return true;
    }

    // The flag is cleared before the count, so the count below only finds the customer's other
    // flagged titles.
    if (!executa(base, QStringLiteral("UPDATE Duplicat SET RegSpc = ? WHERE ") + kChaveTitulo,
                 QVariantList{false} + chave.valores(), &e))
        return desiste(e);

    // With regra.porTitulo the count stays 0, so each paid-off flagged title gets its own
    // withdrawal row.
    qint64 outras = 0;
    if (!regra.porTitulo) {
        const QVariant n = Consulta::escalar(
            base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? AND RegSpc = ?"),
            {titulo.filial, sistema, titulo.codClifor, true}, &e);
        if (!n.isValid())
            return desiste(e);
        outras = n.toLongLong();
    }

    bool aviso = false;
    if (outras == 0) {
        Tabela reg(base, QStringLiteral("RegSpc.DB"));
        // The row is keyed by branch, customer, the title's NumRegSpc, "CRE" and entry date; the
        // range holds that one key, so an existing row is found and kept, and no reminder is
        // raised.
        const QVariantList k{titulo.filial, titulo.codClifor, numRegSpc, QStringLiteral("CRE"), titulo.dataEnt};
        reg.defineFaixa(k, k);
        if (!reg.abre(&e))
            return desiste(e);
        if (!reg.procuraChave(k)) {
            // The name comes from regra.baseNome when set, otherwise from `base`; a customer row
            // that is missing leaves the name empty.
            BaseDados& baseNome = regra.baseNome ? *regra.baseNome : base;
            if (!baseNome.garanteDeclarada(QStringLiteral("Clifor.DB"), &e))
                return desiste(e);
            const QString nome = Consulta::escalar(baseNome, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                                   {titulo.filial, titulo.codClifor})
                                     .toString();
            reg.insere();
            reg.defineValor(QStringLiteral("Filial"), titulo.filial);
            reg.defineValor(QStringLiteral("Cod_CliFor"), titulo.codClifor);
            reg.defineValor(QStringLiteral("Documento"), numRegSpc);
            reg.defineValor(QStringLiteral("TipoDoc"), QStringLiteral("CRE"));
            reg.defineValor(QStringLiteral("Emissao"), titulo.dataEnt);
            reg.defineValor(QStringLiteral("Nome"), nome);
            // A failed write cancels the pending insert before the operation is undone.
            if (!reg.grava(&e)) {
                reg.cancela();
                return desiste(e);
            }
            aviso = true;
        }
        reg.fecha();
    }

    // NumRegSpc is cleared only after the withdrawal row has copied it.
    if (!executa(base, QStringLiteral("UPDATE Duplicat SET NumRegSpc = NULL WHERE ") + kChaveTitulo, chave.valores(), &e))
        return desiste(e);
    if (!operacao.confirma(erro))
        return false;
    // The reminder is set only after the commit succeeds, so a failed commit never asks the caller
    // to show it.
    if (lembrete)
        *lembrete = aviso;
    return true;
}

// --- receipt number

int NumeroReciboBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("BAIXADPL.DB"), erro) || !base.garanteDeclarada(QStringLiteral("CRECFG.DB"), erro))
        return 0;
    // The number is committed in an operation of its own, so it cannot run inside an operation the
    // caller already holds.
    if (base.emOperacao()) {
        falha(erro, QStringLiteral("O número do recibo é gravado numa operação própria."));
        return 0;
    }
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return 0;
    auto desiste = [&](const QString& e) {
        operacao.desfaz();
        falha(erro, e);
        return 0;
    };
    QString e;
    const QVariantList chave = valoresBaixa(titulo, sequencia);
    // The settlement's row first: a reprint at another desk waits and then finds the number.
    int afetadas = 0;
    // The affected-row count tells a missing settlement apart from a settlement whose NumRecibo is
    // NULL, which the select then returns as an invalid value.
    if (!executa(base, QStringLiteral("UPDATE BAIXADPL SET NumRecibo = NumRecibo WHERE ") + kChaveBaixa, chave, &e, &afetadas))
        return desiste(e);
    const QVariant atual = Consulta::escalar(base, QStringLiteral("SELECT NumRecibo FROM BAIXADPL WHERE ") + kChaveBaixa, chave, &e);
    // Without both an updated row and a read value the settlement does not exist; a read error is
    // reported as it is.
    if (afetadas == 0 && !atual.isValid())
        return desiste(e.isEmpty() ? QStringLiteral("Baixa não encontrada: %1 sequência %2").arg(titulo.duplicata).arg(sequencia) : e);
    // NULL and 0 both mean that no number was given yet, since an invalid value converts to 0.
    qint64 numero = atual.toLongLong();
    if (numero == 0) {
        numero = base.proximoNumero(QStringLiteral("CRECFG"), {QStringLiteral("Filial")}, {titulo.filial},
                                    QStringLiteral("NumRecibo"), &e);
        // Any result not above zero counts as failure, and the settlement is left unnumbered.
        if (numero <= 0)
            return desiste(QStringLiteral("Não foi possível obter o número do recibo (CRECFG da filial %1):\n%2")
                               .arg(titulo.filial)
                               .arg(e));
        if (!executa(base, QStringLiteral("UPDATE BAIXADPL SET NumRecibo = ? WHERE ") + kChaveBaixa,
                     QVariantList{numero} + chave, &e))
            return desiste(e);
    }
    if (!operacao.confirma(erro))
        return 0;
    // The number is narrowed to int for the callers.
    return int(numero);
}

// --- receipts

bool ImprimeReciboBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                 QStringLiteral("Clifor.DB"), QStringLiteral("OrigDupl.db"),
                                 QStringLiteral("Servico.DB"), QStringLiteral("Filial.DB"),
                                 QStringLiteral("Usuarios.db")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta b(base, QStringLiteral("SELECT VALOR, DATA_PAG FROM BAIXADPL WHERE ") + kChaveBaixa, valoresBaixa(titulo, sequencia));
    if (!b.executa(&erro) || !b.proximo()) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Baixa não encontrada.") : erro);
        return false;
    }
    const Dinheiro valor = b.dinheiro(QStringLiteral("VALOR"));
    const QDate dataPag = b.data(QStringLiteral("DATA_PAG"));

    // In the receipt-window edition no number is taken and nothing is printed; the result is false
    // when no window is installed.
    if (Sessao().EdicaoFilial == EdicaoJanelaRecibo) {
        if (!janelaRecibo())
            return false;
        janelaRecibo()(titulo.codClifor, valor.paraDouble(), titulo.duplicata);
        return true;
    }

    EstadoImpressao& imp = Impressao();
    // The receipt page is 33 lines by 80 columns.
    imp.TamanhoPagina = 33;
    imp.ColunasPagina = 80;
    Sessao().NumeroPagina = 1;
    EscolheImpressora();
    // Refusing here returns before a number is consumed.
    if (!Dialogo().confirma(QStringLiteral("Confirma Emissao")))
        return false;

    const QString usuario = Consulta::escalar(base, QStringLiteral("SELECT Nome FROM Usuarios WHERE Codigo = ?"),
                                              {Sessao().CodigoUsuario})
                                .toString();
    // The number is committed on its own, so a print that fails later keeps it on the settlement
    // and a reprint reuses it.
    const int numero = NumeroReciboBaixa(base, titulo, sequencia, &erro);
    if (numero <= 0) {
        Dialogo().erro(erro);
        return false;
    }

    Consulta t(base, QStringLiteral("SELECT DATA_EMI, DATA_VEN FROM Duplicat WHERE ") + kChaveTitulo, titulo.valores());
    QDate emissao, vencimento;
    // The title, customer and branch reads are optional: a failed read leaves those fields blank
    // and does not stop the receipt.
    if (t.executa() && t.proximo()) {
        emissao = t.data(QStringLiteral("DATA_EMI"));
        vencimento = t.data(QStringLiteral("DATA_VEN"));
    }
    QString nome, cgc;
    Consulta c(base, QStringLiteral("SELECT NOME, CGC FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
               {titulo.filial, titulo.codClifor});
    if (c.executa() && c.proximo()) {
        nome = c.texto(QStringLiteral("NOME"));
        cgc = c.texto(QStringLiteral("CGC"));
    }
    QString filCidade, filNome, filCgc;
    Consulta f(base, QStringLiteral("SELECT FIL_CIDADE, NOME, CGC FROM Filial WHERE Filial = ?"), {titulo.filial});
    if (f.executa() && f.proximo()) {
        filCidade = f.texto(QStringLiteral("FIL_CIDADE"));
        filNome = f.texto(QStringLiteral("NOME"));
        filCgc = f.texto(QStringLiteral("CGC"));
    }

    AbreImpressao();
    Sessao().LinhaAtual = 1;
    LimpaPagina();
    // The amount in words is padded with asterisks and split into two 60-character lines; words of
    // 20 characters print as those 20 plus 40 asterisks, then a line of 60 asterisks.
    const QString extenso = ValorPorExtenso(valor) + QString(120, QLatin1Char('*'));

    ImprimeTexto(1, 1, QString(80, QLatin1Char('-')));
    ImprimeTexto(2, 23, QStringLiteral("R E C I B O   D E   P A G A M E N T O"));
    ImprimeTexto(3, 1, QString(80, QLatin1Char('-')));
    // The number is zero-padded to six digits, so 42 prints as "000042".
    ImprimeTexto(5, 4, QStringLiteral("NUMERO......: ") + QString::number(numero).rightJustified(6, QLatin1Char('0')));
    ImprimeTexto(5, 59, QStringLiteral("VALOR: ") + FormataValorN(valor, 12));
    ImprimeTexto(7, 4, QStringLiteral("RECEBEMOS DE: ") + nome);
    ImprimeTexto(8, 4, QStringLiteral("CPF/CNPJ....: ") + cgc);
    ImprimeTexto(9, 4, QStringLiteral("A QUANTIA DE: ") + extenso.mid(0, 60));
    ImprimeTexto(10, 18, extenso.mid(60, 60));
    ImprimeTexto(12, 4, QStringLiteral("REF. TITULO.: ") + titulo.duplicata);
    ImprimeTexto(12, 34, QStringLiteral("DE: ") + TextoData(emissao));
    ImprimeTexto(12, 56, QStringLiteral("VENCIMENTO: ") + TextoData(vencimento));
    ImprimeTexto(14, 4, QStringLiteral("ORIGEM DO VALOR"));
    ImprimeTexto(15, 4, QString(44, QLatin1Char('-')));

    int linha = 15;
    Tabela origem(base, QStringLiteral("OrigDupl.db"));
    origem.defineFiltro(ChaveDuplicata::condicao(),
                        titulo.valores());
    // When the origin table cannot be opened the receipt goes on without origin rows.
    if (origem.abre(&erro)) {
        for (origem.primeiro(); !origem.fim(); origem.proximo()) {
            ++linha;
            const int servico = int(origem.inteiro(QStringLiteral("Cod_Serv")));
            const QString descricao =
                servico == 0 ? QStringLiteral("HONORARIOS")
                             : Consulta::escalar(base, QStringLiteral("SELECT Desc_Serv FROM Servico WHERE Cod_Serv = ?"), {servico})
                                   .toString()
                                   .left(30);
            ImprimeTexto(linha, 4, descricao);
            ImprimeTexto(linha, 36, FormataValorN(origem.dinheiro(QStringLiteral("Vlr_Serv")), 12));
        }
        origem.fecha();
    }
    // The payment date is written with the month's name in Brazilian Portuguese.
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    linha += 2;
    ImprimeTexto(linha, 34, filCidade + QStringLiteral(", ")
                                + br.toString(dataPag, QStringLiteral("dd 'de' MMMM 'de' yyyy")) + QStringLiteral("."));
    // The signature rule sits four lines below the date, with the branch, user and CNPJ under it.
    linha += 4;
    ImprimeTexto(linha, 33, QString(45, QLatin1Char('_')));
    ImprimeTexto(++linha, 34, filNome + QStringLiteral(" - ") + usuario);
    ImprimeTexto(++linha, 34, QStringLiteral("CNPJ: ") + filCgc);
    DescarregaPagina();
    FechaImpressao();
    // The result is true only when the printing layer reported no failure.
    return !ImpressaoFalhou();
}

void ImprimeReciboGenerico(BaseDados& base, const ChaveDuplicata& titulo, int sequencia)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                 QStringLiteral("Clifor.DB")}, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    Consulta b(base, QStringLiteral("SELECT VALOR, DATA_PAG FROM BAIXADPL WHERE ") + kChaveBaixa, valoresBaixa(titulo, sequencia));
    if (!b.executa(&erro) || !b.proximo()) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Baixa não encontrada.") : erro);
        return;
    }
    // The due date is left empty when the title cannot be read.
    const QDate vencimento = Consulta::escalar(base, QStringLiteral("SELECT DATA_VEN FROM Duplicat WHERE ") + kChaveTitulo,
                                               titulo.valores())
                                 .toDate();
    const QString cliente = Consulta::escalar(base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                              {titulo.filial, titulo.codClifor})
                                .toString();
    // Ledger "1" means the branch pays the customer; under any other ledger the customer pays the
    // branch.
    const bool receber = titulo.sistema != QLatin1String("1");
    const QString pagador = receber ? cliente : Sessao().NomeFilial;
    const QString recebedor = receber ? Sessao().NomeFilial : cliente;
    ImprimeRecibo(TextoData(b.data(QStringLiteral("DATA_PAG"))), pagador, recebedor, titulo.duplicata, TextoData(vencimento),
                  QStringLiteral("R$ ") + b.dinheiro(QStringLiteral("VALOR")).formata());
}

// Replaces any window installed before; storing an empty function turns the window edition's
// receipt into a false result.
void DefineJanelaEmiteRecibo(JanelaEmiteRecibo janela) { janelaRecibo() = std::move(janela); }

void MostraJanelaEmiteRecibo(int codClifor, double valor, const QString& documento)
{
    // When no window is installed the call does nothing.
    if (janelaRecibo())
        janelaRecibo()(codClifor, valor, documento);
}
