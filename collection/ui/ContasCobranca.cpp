#include "collection/ui/ContasCobranca.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"

#include <QComboBox>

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
