#include "registries/ui/TfoCadRamoAtividade.h"

#include "core/RegistroJanelas.h"
#include "core/ui/LayoutsJanela.h"
#include "registries/Registros.h"

#include <QCloseEvent>
#include <QTableView>

XEVA_REGISTRA_JANELA(TfoCadRamoAtividade);

TfoCadRamoAtividade::TfoCadRamoAtividade(QWidget* pai)
    : JanelaCadastro(QStringLiteral("foCadRamoAtividade"), QStringLiteral("Norvel - Cadastro de Ramos de Atividade"),
                     QStringLiteral("RamoAtiv.DB"), pai)
{
    enterNaGrade = true;
    campoFoco = QStringLiteral("Descricao");
    tabela().defineIndice(QStringLiteral("Descricao"));
    coluna(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 60);
    coluna(QStringLiteral("Descricao"), QStringLiteral("Descrição"), 300);
    campoTexto(QStringLiteral("Descrição"), QStringLiteral("Descricao"), 40);
    monta({{QStringLiteral("Imprimir"),
            [this] { RelatorioConfiguravel(QStringLiteral("Relatório de Ramos de Atividade "), grade(), objectName()); }},
           {QStringLiteral("Ajuda"), [this] { abreAjuda(); }}});
    resize(520, 440);
    RestauraPosicaoForm(objectName(), this);
    RestauraColunasGrid(grade());
}

void TfoCadRamoAtividade::closeEvent(QCloseEvent* e)
{
    SalvaColunasGrid(true, grade());
    JanelaCadastro::closeEvent(e);
}

bool TfoCadRamoAtividade::inclui()
{
    return IncluiRamoAtividade(tabela());
}

bool TfoCadRamoAtividade::altera()
{
    return AlteraRamoAtividade(tabela());
}

bool TfoCadRamoAtividade::grava()
{
    return GravaRamoAtividade(tabela(), m_modo);
}

bool TfoCadRamoAtividade::exclui()
{
    return ExcluiRamoAtividade(tabela());
}
