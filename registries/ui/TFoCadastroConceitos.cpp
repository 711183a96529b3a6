/*
 * Register window for the concepts in Conceito.DB, built on JanelaCadastro. The constructor sets
 * access code, focus field and the Descricao index, declares grid columns and edit fields, and
 * adds an Ajuda? button. Insert, edit, save and delete are each handed to the matching Registros
 * function on the shared table.
 */
#include "registries/ui/TFoCadastroConceitos.h"

#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

XEVA_REGISTRA_JANELA(TFoCadastroConceitos);

TFoCadastroConceitos::TFoCadastroConceitos(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroConceitos"), QStringLiteral("Norvel - Cadastro de Conceitos"),
                     QStringLiteral("Conceito.DB"), pai)
{
    codigoAcesso = 32;
    enterNaGrade = true;
    campoFoco = QStringLiteral("DESC_CONC");
    tabela().defineIndice(QStringLiteral("Descricao"));
    // Shows a number column in Brazilian format with two decimals, so 12.5 appears as "12,50".
    const auto numero = [](const char* campo) {
        return [c = QString::fromLatin1(campo)](const Tabela& t) {
            return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.numero(c), 'f', 2);
        };
    };
    coluna(QStringLiteral("Cod_Conc"), QStringLiteral("Codigo"), 55);
    coluna(QStringLiteral("DESC_CONC"), QStringLiteral("Descrição"), 160);
    coluna(QStringLiteral("MSG_TELA"), QStringLiteral("Mensagem de Tela"), 160);
    coluna(QStringLiteral("DESC_NF"), QStringLiteral("Desconto Nota Fiscal"), 130, numero("DESC_NF"));
    coluna(QStringLiteral("DESC_DUPL"), QStringLiteral("Desconto Duplicata"), 125, numero("DESC_DUPL"));
    coluna(QStringLiteral("BloqueioVenda"), QStringLiteral("Bloqueia Venda"), 95);
    coluna(QStringLiteral("BloqueiaVendaSenha"), QStringLiteral("Libera com Senha"), 105);
    campoTexto(QStringLiteral("Descrição do Conceito"), QStringLiteral("DESC_CONC"), 30);
    campoTexto(QStringLiteral("Mensagem para tela"), QStringLiteral("MSG_TELA"), 30);
    campoNumero(QStringLiteral("Desconta na NF"), QStringLiteral("DESC_NF"));
    campoNumero(QStringLiteral("Desconto duplicata"), QStringLiteral("DESC_DUPL"));
    campoMarca(QStringLiteral("Bloqueia Venda"), QStringLiteral("BloqueioVenda"));
    // The blocking message is editable here but has no grid column.
    campoTexto(QStringLiteral("Mensagem para tela (Bloqueio da Venda)"), QStringLiteral("MsgTelaBloqueioVenda"), 100);
    campoMarca(QStringLiteral("Permite Liberar com Senha"), QStringLiteral("BloqueiaVendaSenha"));
    monta({{QStringLiteral("Ajuda?"), [this] { abreAjuda(); }}});
    resize(900, 520);
}

bool TFoCadastroConceitos::inclui()
{
    return IncluiConceito(tabela());
}

bool TFoCadastroConceitos::altera()
{
    return AlteraConceito(tabela());
}

bool TFoCadastroConceitos::grava()
{
    // GravaConceito also receives the base window's m_modo.
    return GravaConceito(tabela(), m_modo);
}

bool TFoCadastroConceitos::exclui()
{
    return ExcluiConceito(tabela());
}
