#include "core/Registro.h"

#include "core/Interacao.h"
#include "core/Tabela.h"

bool EditaRegistro(Tabela& t)
{
    for (;;) {
        if (t.edita())
            return true;
        if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                 QStringLiteral("Registro bloqueado")))
            return false;
    }
}

bool GravaRegistro(Tabela& t)
{
    QString erro;
    if (t.grava(&erro))
        return true;
    if (t.ultimoErroChaveDuplicada())
        Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + t.nome());
    else
        Dialogo().erro(erro);
    return false;
}

bool MudaChave(Tabela& t, const QString& nomeIndice)
{
    if (t.aberta() && t.indice() == nomeIndice)
        return true;
    int falhas = 0;
    for (;;) {
        t.fecha();
        t.defineIndice(nomeIndice);
        if (t.abre())
            return true;
        if (++falhas < 3)
            continue;
        if (Dialogo().confirma(QStringLiteral("Impossivel mudar chave:") + nomeIndice + QStringLiteral(" do arquivo:")
                               + t.nome() + QStringLiteral(",tentar novamente"))) {
            falhas = 0;
            continue;
        }
        Dialogo().mensagem(QStringLiteral("Sair do programa e entrar novamente"));
        t.fecha();
        return false;
    }
}

void SalvaAlteracoes(Tabela&)
{
    // Every post is already its own committed transaction (or part of an operation that
    // commits as a whole); there is no engine cache left to write.
}

void AjustaBaseDados(const QString& pasta, const QList<Tabela*>& tabelas)
{
    if (pasta.isEmpty())
        return;
    BaseDados* base = BaseDados::daPasta(pasta);
    for (Tabela* t : tabelas) {
        t->fecha();
        if (base)
            t->defineBase(*base);
    }
}
