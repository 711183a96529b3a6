/*
 * Document-type registry window. The constructor declares the columns, a description edit, two
 * check fields and a Sped type choice. Include, save and delete go to the document-type functions,
 * and a failed save that leaves the Sped type empty moves the focus to that choice.
 */
#include "registries/ui/TFoCadastroTipoDoc.h"

#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

XEVA_REGISTRA_JANELA(TFoCadastroTipoDoc);

TFoCadastroTipoDoc::TFoCadastroTipoDoc(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroTipoDoc"), QStringLiteral("Cadastro de Tipo de Documento"),
                     QStringLiteral("TIPOD_CC.DB"), pai)
{
    codigoAcesso = 34;
    camposClone = QStringLiteral("TDoc_Cod");
    campoFoco = QStringLiteral("TDOC_NOME");
    tabela().defineIndice(QStringLiteral("Descricao"));
    coluna(QStringLiteral("TDoc_Cod"), QStringLiteral("Codigo"), 60);
    coluna(QStringLiteral("TDOC_NOME"), QStringLiteral("Nome"), 220);
    coluna(QStringLiteral("LancaContabil"), QStringLiteral("Lanca Mov Contabil"), 120);
    campoTexto(QStringLiteral("Descrição"), QStringLiteral("TDOC_NOME"), 25);
    campoMarca(QStringLiteral("Diario Auxiliar"), QStringLiteral("TDOC_DAUX"));
    campoMarca(QStringLiteral("Lança Movimento Contabil"), QStringLiteral("LancaContabil"));
    // Each item is shown whole but stored as its first two characters, so an item beginning "01"
    // stores "01".
    QStringList valores;
    for (const QString& i : ItensTipoDocSped())
        valores << i.left(2);
    campoEscolha(QStringLiteral("Tipo Doc Sped"), QStringLiteral("TipoTituloCreditoSped"), ItensTipoDocSped(), valores);
    monta();
    resize(480, 460);
}

bool TFoCadastroTipoDoc::inclui()
{
    return IncluiTipoDoc(tabela());
}

bool TFoCadastroTipoDoc::grava()
{
    const bool ok = GravaTipoDoc(tabela());
    // Focus moves only when the save failed and the Sped field is still empty; if campo() finds no
    // widget, nothing happens.
    if (!ok && tabela().texto(QStringLiteral("TipoTituloCreditoSped")).isEmpty())
        if (QWidget* w = campo(QStringLiteral("TipoTituloCreditoSped")))
            w->setFocus();
    return ok;
}

bool TFoCadastroTipoDoc::exclui()
{
    return ExcluiTipoDoc(tabela());
}
