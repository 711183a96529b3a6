#include "registries/ListaClifor.h"

#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "registries/CadastroClifor.h"

void OrdenaListaClifor(Tabela& c, const QString& indice, int filial)
{
    const QVariant codigo = c.aberta() && !c.vazia() ? c.valor(QStringLiteral("Cod_Clifor")) : QVariant();
    // The rows on screen in another order: a new order reads nothing again.
    if (c.estado() == Tabela::Estado::Navegando && c.aberta())
        c.reordena(indice);
    else if (!c.aberta())
        MudaChave(c, indice);
    if (!c.aberta())
        c.abre();
    if (codigo.isValid())
        c.localiza({QStringLiteral("Filial"), QStringLiteral("Cod_Clifor")}, {filial, codigo});
}

std::optional<QString> PesquisaListaClifor(Tabela& c, int filial, const QString& ordem, const QString& texto)
{
    if (!c.aberta() || texto.isEmpty() || c.estado() != Tabela::Estado::Navegando)
        return std::nullopt;
    if (ordem == QLatin1String("Codigo")) {
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("Codigo invalido"));
            return QString::number(QStringView(texto).toInt());
        }
        c.procuraProxima({filial, n});
    } else if (ordem == QLatin1String("Cgc")) {
        c.procuraProxima(QVariantList{filial} + ChaveCgcDigitada(texto));
    } else if (ordem.startsWith(QLatin1String("Vendedor"))) {
        c.procuraProxima({filial, texto.toLongLong()});
    } else if (ordem == QLatin1String("Cidade")) {
        c.procuraProxima({filial, 0, texto.toUpper()});
    } else if (ordem == QLatin1String("Nome") || ordem == QLatin1String("Fantasia")) {
        c.procuraProxima({filial, texto.toUpper()});
    }
    return std::nullopt;
}
