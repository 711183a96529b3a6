/*
 * Currency value window; each row shows the currency's name, the date as dd/MM/yyyy and the value
 * in Brazilian format with four decimals. abreTabelas() reads every currency in name order into
 * the currency choice before the base opens the value table. The grid's currency column looks
 * names up in that choice. Include only inserts a blank row, and save and delete go to GravaValor
 * and ExcluiValor.
 */
#include "registries/ui/TFoCadastroValores.h"

#include "core/Consulta.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QHash>

XEVA_REGISTRA_JANELA(TFoCadastroValores);

TFoCadastroValores::TFoCadastroValores(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroValores"), QStringLiteral("Cadastro de Valores"),
                     QStringLiteral("VALORES.DB"), pai)
{
    codigoAcesso = 80;
    campoFoco = QStringLiteral("Cod_Moeda");
    coluna(QStringLiteral("Cod_Moeda"), QStringLiteral("MOEDA"), 200, [this](const Tabela& t) {
        const int i = m_moeda->findData(t.texto(QStringLiteral("Cod_Moeda")));
        return i > 0 ? m_moeda->itemText(i) : t.texto(QStringLiteral("Cod_Moeda"));
    });
    coluna(QStringLiteral("DATA"), QStringLiteral("DATA"), 90,
           [](const Tabela& t) { return t.data(QStringLiteral("DATA")).toString(QStringLiteral("dd/MM/yyyy")); });
    coluna(QStringLiteral("VALOR"), QStringLiteral("VALOR"), 110, [](const Tabela& t) {
        // Four decimals with Brazilian separators, e.g. 1234.5 shows as "1.234,5000".
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.numero(QStringLiteral("VALOR")), 'f', 4);
    });
    m_moeda = campoEscolha(QStringLiteral("Moeda"), QStringLiteral("Cod_Moeda"), {}, {});
    campoData(QStringLiteral("Data"), QStringLiteral("DATA"));
    campoNumero(QStringLiteral("Valor"), QStringLiteral("VALOR"), 4);
    monta();
    resize(460, 440);
}

bool TFoCadastroValores::abreTabelas(QString* erro)
{
    QList<QPair<QString, QString>> moedas;
    {
        Tabela m(BaseDados::Norvel(), QStringLiteral("MOEDA.DB"));
        m.defineIndice(QStringLiteral("NOME DA MOEDA"));
        // If MOEDA.DB fails to open, its error goes back to the caller and the value table is not
        // opened.
        if (!m.abre(erro))
            return false;
        for (m.primeiro(); !m.fim(); m.proximo())
            moedas.append({m.texto(QStringLiteral("Cod_Moeda")), m.texto(QStringLiteral("NOME_MOEDA"))});
    }
    preencheLista(m_moeda, moedas);
    return JanelaCadastro::abreTabelas(erro);
}

bool TFoCadastroValores::inclui()
{
    tabela().insere();
    return true;
}

bool TFoCadastroValores::grava()
{
    return GravaValor(tabela());
}

bool TFoCadastroValores::exclui()
{
    return ExcluiValor(tabela());
}
