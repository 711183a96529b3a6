/*
 * Builds two report windows over the Norvel database. The duplicate-customers window has only an
 * explanatory label and runs its report when "Iniciar" is pressed. The maintenance window has two
 * masked date fields, and their texts are validated and passed to the report both as text and as
 * QDate.
 */
#include "reports/ui/JanelasManutencaoClientes.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QLabel>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TfoRelCliDuplicados);
XEVA_REGISTRA_JANELA(TfoRelManutencaoClientes);

TfoRelCliDuplicados::TfoRelCliDuplicados(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelCliDuplicados"), QStringLiteral("Clientes em duplicidade"))
{
    adiciona(QString(), new QLabel(QStringLiteral("Clientes de mesmo nome e sobrenome na mesma cidade."), this));
    termina(QStringLiteral("Fechar"));
    botaoOK()->setText(QStringLiteral("Iniciar"));
    botaoOK()->setFocus();
}

void TfoRelCliDuplicados::btnOKClick()
{
    // There are no parameters to read, so the lambda captures nothing.
    roda([] {
        RelCliDuplicados r(BaseDados::Norvel());
        return r.executa();
    });
}

TfoRelManutencaoClientes::TfoRelManutencaoClientes(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelManutencaoClientes"), QStringLiteral("Relatório de Manutenção de Clientes"))
{
    m_ini = campoTexto(QStringLiteral("meDataInicial"), QStringLiteral("Data Inicial"), QString());
    m_fim = campoTexto(QStringLiteral("meDataFinal"), QStringLiteral("Data Final"), QString());
    for (QLineEdit* e : {m_ini, m_fim})
        e->setInputMask(QStringLiteral("99.99.9999;_"));
    termina(QStringLiteral("Fechar"));
    botaoOK()->setText(QStringLiteral("Imprimir"));
}

bool TfoRelManutencaoClientes::parametros(ParametrosManutencao* p)
{
    // The dates are checked in order, and the first invalid one gets the message and the focus.
    // For example, "31.02.2024" fails here because QDate rejects 31 February.
    for (QLineEdit* e : {m_ini, m_fim})
        if (!QDate::fromString(e->text(), QStringLiteral("dd.MM.yyyy")).isValid()) {
            Dialogo().erro(QStringLiteral("'%1' não é uma data válida.").arg(e->text()));
            e->setFocus();
            return false;
        }
    p->textoInicial = m_ini->text();
    p->textoFinal = m_fim->text();
    // Both texts were already proven valid above, so this parsing yields valid dates.
    p->inicial = QDate::fromString(p->textoInicial, QStringLiteral("dd.MM.yyyy"));
    p->final_ = QDate::fromString(p->textoFinal, QStringLiteral("dd.MM.yyyy"));
    return true;
}

void TfoRelManutencaoClientes::btnOKClick()
{
    ParametrosManutencao p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelManutencaoClientes r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
