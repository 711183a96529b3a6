#include "collection/ui/ContasCobranca.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"

#include "core/Interacao.h"

#include <QComboBox>
#include <QDate>

void PreencheContasComArquivo(QComboBox* lista, const QString& ordem)
{
    BaseDados& b = BaseDados::Norvel();
    if (b.garanteDeclarada(QStringLiteral("Banco.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? AND INIARQREM IS NOT NULL ORDER BY %1").arg(ordem),
                   {Sessao().CodigoFilial});
        if (q.executa())
            while (q.proximo())
                lista->addItem(q.valor(1).toString(), q.valor(0));
    }
    lista->setCurrentIndex(-1);
}

bool ContaEscolhida(const QComboBox* lista, ContaBanco* conta)
{
    return lista->currentIndex() >= 0
           && LeContaBanco(BaseDados::Norvel(), Sessao().CodigoFilial, lista->currentData().toInt(), conta);
}

bool ContaEscolhidaOuAvisa(const QComboBox* lista, ContaBanco* conta)
{
    if (ContaEscolhida(lista, conta))
        return true;
    Dialogo().erro(QStringLiteral("Escolha o banco."));
    return false;
}

std::optional<QString> NomeSugeridoConta(const QComboBox* lista, const QString& dataTexto, SugestaoNomeArquivo sugere)
{
    if (lista->currentIndex() < 0)
        return std::nullopt;
    const QDate d = QDate::fromString(dataTexto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        Dialogo().erro(QStringLiteral("Data inválida: %1").arg(dataTexto));
        return std::nullopt;
    }
    ContaBanco c;
    if (!ContaEscolhida(lista, &c))
        return std::nullopt;
    return sugere(c, d, Sessao().CodigoFilialTexto);
}
