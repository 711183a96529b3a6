#include "registries/UtilitariosClifor.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"

bool ZeraLimiteCredito(BaseDados& base, int filial, const QDate& dataBase)
{
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)
        || !base.executa(QStringLiteral("UPDATE CLIFOR SET LimitCred = 0 WHERE Filial = ? AND Sistema = '0' AND Data_UltC < ?"),
                         {filial, dataBase}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}
