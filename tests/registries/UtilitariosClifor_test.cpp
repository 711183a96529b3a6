// Zeroing the credit limit of customers who stopped buying.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "registries/UtilitariosClifor.h"
#include "registries/ui/TfoZeraLOimiteCredito.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class UtilitariosClifor : public EmpresaTeste {
protected:
    void cliente(int filial, int codigo, const char* sistema, const QVariant& ultima)
    {
        GravaLinha(*base, QStringLiteral("Clifor.DB"),
                   {{"Filial", filial}, {"Cod_Clifor", codigo}, {"Sistema", sistema}, {"LIMITCRED", 500.0}, {"DATA_ULTC", ultima}});
    }
    double limite(int filial, int codigo)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT LIMITCRED FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"),
                                 {filial, codigo})
            .toDouble();
    }
};

TEST_P(UtilitariosClifor, ZeraSoQuemNaoCompraDesdeAData)
{
    cliente(1, 1, "0", QDate(1999, 12, 31));
    cliente(1, 2, "0", QDate(2000, 1, 1));
    cliente(1, 3, "0", QVariant());             // never bought: left alone
    cliente(1, 4, "1", QDate(1990, 1, 1));      // a supplier
    cliente(2, 5, "0", QDate(1990, 1, 1));      // another branch
    ASSERT_TRUE(ZeraLimiteCredito(*base, 1, QDate(2000, 1, 1)));
    struct Caso { int filial, codigo; double limite; };
    for (const Caso& c : {Caso{1, 1, 0}, Caso{1, 2, 500}, Caso{1, 3, 500}, Caso{1, 4, 500}, Caso{2, 5, 500}})
        EXPECT_DOUBLE_EQ(limite(c.filial, c.codigo), c.limite) << c.codigo;
}

TEST_P(UtilitariosClifor, JanelaRecusaDataInvalida)
{
    GaranteAplicacao();
    cliente(1, 1, "0", QDate(1999, 12, 31));
    QPointer<TfoZeraLOimiteCredito> w = new TfoZeraLOimiteCredito;
    w->show();
    for (const char* ruim : {"", "31/02/2000"}) {
        w->EdUltimaCompra->setText(QString::fromLatin1(ruim));
        w->findChildren<QPushButton*>().first()->click();
        EXPECT_DOUBLE_EQ(limite(1, 1), 500) << ruim;
    }
    EXPECT_EQ(inst.dialogos.textos("erro").size(), 2);
    GuardaCaptura(w, QStringLiteral("TfoZeraLOimiteCredito"));
    w->EdUltimaCompra->setText(QStringLiteral("01/01/2000"));
    w->findChildren<QPushButton*>().first()->click();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(limite(1, 1), 0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bases, UtilitariosClifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
