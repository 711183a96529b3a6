#include "EmpresaTeste.h"

#include "core/Declaracao.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"

#include <QDate>

void GravaLinha(BaseDados& base, const QString& tabela, const QVariantMap& valores)
{
    Tabela t(base, tabela);
    QString erro;
    ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
    t.insere();
    for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
        t.defineValor(it.key(), it.value());
    ASSERT_TRUE(t.grava(&erro)) << tabela.toStdString() << ": " << erro.toStdString();
}

QStringList LinhasLogSistema(BaseDados& base, const QStringList& campos)
{
    const QString nome = NomeTabelaLogSistema(QDate::currentDate());
    QStringList r;
    if (!base.existeTabela(NomeTabelaSql(nome)))
        return r;
    Tabela t(base, nome, DeclaracaoLogSistema(nome));
    EXPECT_TRUE(t.abre());
    for (t.primeiro(); !t.fim(); t.proximo()) {
        QStringList partes;
        for (const QString& c : campos)
            partes << t.texto(c);
        r << partes.join(QLatin1Char(' '));
    }
    return r;
}
