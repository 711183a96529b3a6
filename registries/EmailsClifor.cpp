/*
 * Manages a customer's e-mail contacts in Nfe_email_clientes.DB, keyed by branch, customer and
 * order number. The selection list is read by order, the ticked addresses are joined for sending,
 * and contacts are saved or deleted one at a time. Saving a type "0" contact can also fill the
 * customer's own E_Mail. Opening the list clears the session's list, seeds the contacts with the
 * Clifor.DB address, then calls the window installed through DefineJanelaEmailsClifor.
 */
#include "registries/EmailsClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

namespace {

const QString kTabela = QStringLiteral("Nfe_email_clientes.DB");

JanelaEmailsClifor& janela()
{
    static JanelaEmailsClifor j;
    return j;
}

int tamanhoEmailClifor()
{
    const DeclaracaoTabela* d = Declaracao(QStringLiteral("Clifor.DB"));
    const Campo* c = d ? d->campo(QStringLiteral("E_Mail")) : nullptr;
    // Falls back to 60 characters when Clifor.DB or its E_Mail field is not declared.
    return c ? c->tamanho : 60;
}

}  // namespace

const QStringList& TiposEmailClifor()
{
    static const QStringList tipos{QStringLiteral("CLIENTE"), QStringLiteral("CONTADOR"), QStringLiteral("VENDEDOR"),
                                   QStringLiteral("COMPRADOR"), QStringLiteral("OUTROS")};
    return tipos;
}

QString NomeTipoEmail(const QString& tipo)
{
    bool ok = false;
    // The stored type is an index into TiposEmailClifor, e.g. "2" gives "VENDEDOR"; text that is
    // not a number, or an index outside 0..4, gives an empty name.
    const int i = tipo.trimmed().toInt(&ok);
    return ok && i >= 0 && i < TiposEmailClifor().size() ? TiposEmailClifor().at(i) : QString();
}

int SetNumeroOrdem(BaseDados& base, int filial, int cliente)
{
    if (!base.garanteDeclarada(kTabela))
        return 0;
    // A customer with no contacts gets a NULL maximum, which toInt makes 0, so the next order is
    // 1; an undeclared table also gives 0.
    return Consulta::escalar(base, QStringLiteral("SELECT MAX(Ordem) FROM NFE_EMAIL_CLIENTES WHERE Filial = ? AND Cliente = ?"),
                             {filial, cliente})
        .toInt();
}

QList<LinhaSelecaoEmail> ListaSelecaoEmails(BaseDados& base, int filial, int cliente)
{
    QList<LinhaSelecaoEmail> r;
    if (!base.garanteDeclarada(kTabela))
        return r;
    Consulta q(base, QStringLiteral("SELECT Ordem, Nome, Email, Tipo FROM NFE_EMAIL_CLIENTES WHERE Filial = ? AND Cliente = ? "
                                    "ORDER BY Ordem"),
               {filial, cliente});
    if (!q.executa())
        return r;
    while (q.proximo())
        r << LinhaSelecaoEmail{false, static_cast<int>(q.inteiro(QStringLiteral("Ordem"))), q.texto(QStringLiteral("Nome")),
                               q.texto(QStringLiteral("Email")), NomeTipoEmail(q.texto(QStringLiteral("Tipo")))};
    return r;
}

QString EmailsSelecionados(const QList<LinhaSelecaoEmail>& lista)
{
    QStringList r;
    for (const LinhaSelecaoEmail& l : lista)
        if (l.Selecionar)
            r << l.Email;
    // Ticked addresses are joined with ";" in list order; none ticked gives an empty string.
    return r.join(QLatin1Char(';'));
}

bool GravaContatoEmail(BaseDados& base, const ContatoEmail& c, int ordemAntiga, const QDate& hoje)
{
    if (c.tipo.trimmed().isEmpty()) {
        Dialogo().erro(QStringLiteral("Selecione o tipo de cadastro..."));
        return false;
    }
    QString erro;
    if (!base.garanteDeclarada(kTabela, &erro) || !base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return false;
    }
    Tabela t(base, kTabela);
    bool ok = t.abre(&erro);
    if (ok) {
        if (ordemAntiga > 0) {
            // With an old order the existing row is found and edited, and Ordem is then
            // overwritten with c.ordem, so a contact can be renumbered; a row not found stops the
            // save.
            ok = t.procuraChave({c.filial, c.cliente, ordemAntiga}) && t.edita(&erro);
        } else {
            t.insere();
        }
    }
    if (ok) {
        t.defineValor(QStringLiteral("Filial"), c.filial);
        t.defineValor(QStringLiteral("Cliente"), c.cliente);
        t.defineValor(QStringLiteral("Ordem"), c.ordem);
        t.defineValor(QStringLiteral("Tipo"), c.tipo);
        t.defineValor(QStringLiteral("Nome"), c.nome);
        t.defineValor(QStringLiteral("Email"), c.email);
        t.defineValor(QStringLiteral("Dt_manutencao"), hoje);
        ok = t.grava(&erro);
        if (!ok)
            t.cancela();
    }
    // The customer's own address goes into an empty E_Mail, never cut to a wrong address.
    bool copiado = false;
    const QString email = c.email.trimmed();
    // Only type "0" copies, and only when the trimmed address fits Clifor's field and E_Mail is
    // NULL; an E_Mail holding an empty string is not NULL and stays.
    if (ok && c.tipo == QLatin1String("0") && !email.isEmpty() && email.size() <= tamanhoEmailClifor()) {
        const bool vazio = Consulta::escalar(base, QStringLiteral("SELECT 1 FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ? "
                                                                  "AND E_Mail IS NULL"),
                                             {c.filial, c.cliente})
                               .isValid();
        if (vazio) {
            ok = base.executa(QStringLiteral("UPDATE CLIFOR SET E_Mail = ? WHERE Filial = ? AND Cod_Clifor = ?"),
                              {email, c.filial, c.cliente}, &erro);
            copiado = ok;
        }
    }
    // The contact row and the copy commit together; any failure rolls back both, and the copy
    // message shows only after the commit.
    if (ok)
        ok = operacao.confirma(&erro);
    if (!ok) {
        operacao.desfaz();
        Dialogo().erro(erro);
        return false;
    }
    if (copiado)
        Dialogo().mensagem(QStringLiteral("O email também foi adicionado ao cadastro do cliente!!!"));
    return true;
}

bool ExcluiContatoEmail(BaseDados& base, int filial, int cliente, int ordem)
{
    QString erro;
    if (!base.garanteDeclarada(kTabela, &erro)
        || !base.executa(QStringLiteral("DELETE FROM NFE_EMAIL_CLIENTES WHERE Filial = ? AND Cliente = ? AND Ordem = ?"),
                         {filial, cliente, ordem}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

bool IncluiEmailDoCliente(BaseDados& base, int filial, int cliente, const QDate& hoje)
{
    // Returns false without a message when the customer has no address, or it is already among the
    // customer's contacts, so each opening adds it only once.
    if (cliente <= 0 || !base.garanteDeclarada(kTabela))
        return false;
    Consulta q(base, QStringLiteral("SELECT E_Mail, NOME FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ? AND E_Mail IS NOT NULL"),
               {filial, cliente});
    if (!q.executa() || !q.proximo())
        return false;
    const QString email = q.texto(QStringLiteral("E_Mail"));
    if (email.trimmed().isEmpty())
        return false;
    if (Consulta::escalar(base, QStringLiteral("SELECT 1 FROM NFE_EMAIL_CLIENTES WHERE Filial = ? AND Cliente = ? AND Email = ?"),
                          {filial, cliente, email})
            .isValid())
        return false;
    Tabela t(base, kTabela);
    if (!t.abre())
        return false;
    t.insere();
    t.defineValor(QStringLiteral("Filial"), filial);
    t.defineValor(QStringLiteral("Cliente"), cliente);
    // The new contact takes the order after the highest, as type "0" with the customer's name.
    t.defineValor(QStringLiteral("Ordem"), SetNumeroOrdem(base, filial, cliente) + 1);
    t.defineValor(QStringLiteral("Tipo"), QStringLiteral("0"));
    t.defineValor(QStringLiteral("Nome"), q.texto(QStringLiteral("NOME")));
    t.defineValor(QStringLiteral("Email"), email);
    t.defineValor(QStringLiteral("Dt_manutencao"), hoje);
    QString erro;
    if (!t.grava(&erro)) {
        t.cancela();
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

void DefineJanelaEmailsClifor(JanelaEmailsClifor j) { janela() = std::move(j); }

void AbreEmailsClifor(int filial, int cliente)
{
    // The session list is cleared before the window opens, and a failed seeding does not stop it;
    // without an installed window nothing is shown.
    Sessao().ListaEmailsClifor.clear();
    IncluiEmailDoCliente(BaseDados::Norvel(), filial, cliente, QDate::currentDate());
    if (janela())
        janela()(filial, cliente);
}
