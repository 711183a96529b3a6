#include "core/Registro.h"

#include "core/Interacao.h"
#include "core/BaseDados.h"
#include "core/Tabela.h"

namespace {
// A busy database or a record held elsewhere may be tried again; OK retries.
bool perguntaRepete(FalhaBanco f)
{
    if (f == FalhaBanco::Ocupado)
        return Dialogo().okCancela(QString::fromUtf8(TextoBancoOcupado), QStringLiteral("Banco de dados ocupado"));
    return Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                               QStringLiteral("Registro bloqueado"));
}
}  // namespace

bool EditaRegistro(Tabela& t)
{
    for (;;) {
        QString erro;
        if (t.edita(&erro))
            return true;
        const FalhaBanco f = t.ultimaFalha();
        if (f != FalhaBanco::Bloqueio && f != FalhaBanco::Ocupado) {
            Dialogo().erro(erro);
            return false;
        }
        if (!perguntaRepete(f))
            return false;
    }
}

bool GravaRegistro(Tabela& t)
{
    for (;;) {
        QString erro;
        if (t.grava(&erro))
            return true;
        const FalhaBanco f = t.ultimaFalha();
        if (t.ultimoErroChaveDuplicada()) {
            Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + t.nome());
            return false;
        }
        // Inside an operation the caller undoes the whole of it; on its own a post is tried again.
        if ((f == FalhaBanco::Bloqueio || f == FalhaBanco::Ocupado) && !t.base().emOperacao()) {
            if (!perguntaRepete(f))
                return false;
            continue;
        }
        Dialogo().erro(erro);
        return false;
    }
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
