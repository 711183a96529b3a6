/*
 * Builds the pre-filled Cheque.DB row of a cheque or card entry, hands it to an installed entry
 * window, and writes a confirmed row into the table. The window is a function kept in a
 * function-local static and replaced by DefineJanelaChequeCartao. RegistraChequeCartao only
 * returns what the window confirmed and saves nothing. The caller later passes that row to
 * GravaChequeCartao inside its own open transaction, which fills defaults, checks the row and
 * inserts it.
 */
#include "titles/ChequeCartao.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Tabela.h"

#include <QDate>

namespace {
JanelaChequeCartao& janelaCheque()
{
    // A single shared slot. It stays empty, so the entry cannot open, until
    // DefineJanelaChequeCartao installs a window.
    static JanelaChequeCartao j;
    return j;
}

const QString kCheque = QStringLiteral("Cheque.DB");
}  // namespace

void DefineJanelaChequeCartao(JanelaChequeCartao janela) { janelaCheque() = std::move(janela); }

QVariantMap LinhaChequeCartao(const DadosChequeCartao& d)
{
    const QDate hoje = QDate::currentDate();
    // Issue and due date both start as today. Valor is stored as a double, and Loja comes from the
    // session.
    return {
        {QStringLiteral("Cod_Banco"), d.codBanco},
        {QStringLiteral("Cod_Clifor"), d.codClifor},
        {QStringLiteral("Documento"), d.documento},
        {QStringLiteral("Emissao"), hoje},
        {QStringLiteral("Filial"), d.filial},
        {QStringLiteral("Loja"), Sessao().LojaEmpresa},
        {QStringLiteral("Num_Nota"), d.numNota},
        {QStringLiteral("NumCheque"), d.numCheque},
        {QStringLiteral("Sistema"), d.sistema},
        {QStringLiteral("Valor"), d.valor.paraDouble()},
        {QStringLiteral("Vencimento"), hoje},
    };
}

std::optional<QVariantMap> RegistraChequeCartao(const DadosChequeCartao& d)
{
    // The table is made before the settlement's transaction, which may be rolled back.
    BaseDados::Norvel().garanteDeclarada(kCheque);
    // With no window installed the result is the same nullopt a cancel gives.
    if (!janelaCheque())
        return std::nullopt;
    return janelaCheque()(LinhaChequeCartao(d));
}

bool GravaChequeCartao(BaseDados& base, const QVariantMap& linha, QString* erro)
{
    if (!base.garanteDeclarada(kCheque, erro))
        return false;
    QVariantMap l = linha;
    // Key fields are never NULL: a cheque without a customer or bank keeps 0.
    for (const char* campo : {"Filial", "Cod_Banco", "Cod_Clifor"})
        if (l.value(QString::fromLatin1(campo)).isNull())
            l.insert(QString::fromLatin1(campo), 0);
    // This runs after the NULL defaults and before the table opens, because Emissao is one of the
    // key values bound below.
    if (!l.value(QStringLiteral("Emissao")).toDate().isValid()) {
        if (erro)
            *erro = QStringLiteral("Data de emissão do cheque inválida");
        return false;
    }
    Tabela t(base, kCheque);
    // Five key values in the order the range takes them: Filial, Cod_Banco, NumCheque as text,
    // Emissao, Cod_Clifor.
    const QVariantList chave{l.value(QStringLiteral("Filial")), l.value(QStringLiteral("Cod_Banco")),
                             l.value(QStringLiteral("NumCheque")).toString(), l.value(QStringLiteral("Emissao")),
                             l.value(QStringLiteral("Cod_Clifor"))};
    t.defineFaixa(chave, chave);
    if (!t.abre(erro))
        return false;
    t.insere();
    // Every field of the row must exist in the table's declaration. The first unknown name cancels
    // the pending insert and fails the whole write.
    for (auto it = l.constBegin(); it != l.constEnd(); ++it) {
        if (!t.declaracao().campo(it.key())) {
            if (erro)
                *erro = QStringLiteral("Campo desconhecido em Cheque.DB: %1").arg(it.key());
            t.cancela();
            return false;
        }
        t.defineValor(it.key(), it.value());
    }
    QString e;
    // A duplicate key gets a fixed key-violation message naming the table. Any other failure
    // passes on the database's own text.
    if (!t.grava(&e)) {
        if (erro)
            *erro = t.ultimoErroChaveDuplicada()
                        ? QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + kCheque
                        : e;
        t.cancela();
        return false;
    }
    return true;
}
