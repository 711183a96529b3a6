// Offscreen: the remittance import from the registry's items tab (the file chosen, the review
// window edited and applied, the titles in the grid) and the titles-of-an-aditivo listing window.
#include "AditivoTeste.h"
#include "AplicacaoTeste.h"

#include "core/Formata.h"
#include "core/Impressao.h"
#include "factoring/ui/ImportaCnabJanela.h"
#include "factoring/ui/TFoTitPorAditivo.h"
#include "factoring/ui/TFormCadAdit.h"

#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class JanelasImportacaoListagem : public AditivoTeste {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        AditivoTeste::SetUp();
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        Consulta(*base, QStringLiteral("UPDATE Limitcod SET Cod_IniCli = 1, Cod_FimCli = 400 WHERE Filial = 1")).executa();
    }
    void TearDown() override
    {
        DefineEscolhaArquivoRemessa({});
        FechaJanelasPrograma();
    }
};

QString Detalhe(const QString& numero, const QDate& vencimento, const QString& cnpj, const QString& nome)
{
    QString l(400, QLatin1Char(' '));
    auto em = [&](int i, const QString& v) { l.replace(i - 1, v.size(), v); };
    em(1, QStringLiteral("1"));
    em(111, numero);
    em(121, vencimento.toString(QStringLiteral("ddMMyy")));
    em(127, QStringLiteral("00000001500"));
    em(138, QStringLiteral("00"));
    em(151, QDate::currentDate().toString(QStringLiteral("ddMMyy")));
    em(221, cnpj);
    em(235, nome);
    em(275, QStringLiteral("RUA DO COMÉRCIO, 77 LOJA 2"));
    em(315, QStringLiteral("CENTRO"));
    em(335, QStringLiteral("GRAMADO"));
    em(350, QStringLiteral("RS"));
    return l;
}

TEST_P(JanelasImportacaoListagem, ImportaRevisaEMostraOsTitulos)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("cliente.rem"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QDate venc = QDate::currentDate().addDays(40);
    f.write(ParaWindows1252(QStringLiteral("0HEADER").leftJustified(400) + QStringLiteral("\r\n")
                            + Detalhe(QStringLiteral("R-1"), venc, QStringLiteral("11222333000181"), QStringLiteral("LOJA GRAMADO"))
                            + QStringLiteral("\r\n") + Detalhe(QStringLiteral("R-2"), venc, QStringLiteral("11111111111111"), QStringLiteral("CNPJ RUIM"))
                            + QStringLiteral("\r\n") + QStringLiteral("9").leftJustified(400) + QStringLiteral("\r\n")));
    f.close();
    DefineEscolhaArquivoRemessa([caminho](QWidget*) { return caminho; });

    auto* w = qobject_cast<TFormCadAdit*>(AbrePeloMenu("Movimentos > Aditivos", "TFormCadAdit"));
    ASSERT_NE(w, nullptr);
    inst.dialogos.escolheCodigos({QString::number(kContratante)});
    w->btnIncluir->click();
    w->cbBcoCobr->setCurrentIndex(w->cbBcoCobr->findData(1));
    w->btnItens->click();
    ASSERT_EQ(w->abas->currentWidget(), w->abaItens);
    ASSERT_TRUE(w->btnImportCnab->isEnabled());

    inst.dialogos.responde("1");     // Cod Documento
    inst.dialogos.responde("1,95");  // Informa Taxa
    inst.dialogos.responde(true);    // conferir
    inst.dialogos.responde(true);    // aplicar
    int linhas = -1;
    QString cnpjs;
    auto guarda = AoAbrirModal("TfoClientesImportados", [&](QWidget* j) {
        auto* d = qobject_cast<TfoClientesImportados*>(j);
        linhas = d->grade->rowCount();
        cnpjs = d->memoCnpj->toPlainText();
        d->grade->item(0, 3)->setText(QStringLiteral("77"));
        d->grade->item(0, 1)->setText(QStringLiteral("LOJA GRAMADO LTDA"));
        GuardaCaptura(d, QStringLiteral("TfoClientesImportados"));
        d->accept();
    });
    w->btnImportCnab->click();
    EXPECT_EQ(linhas, 2) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cnpjs, QStringLiteral("Cnpj Incorreto :11111111111111-CNPJ RUIM"));
    EXPECT_EQ(w->gradeItens->rowCount(), 2);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Ok, procedimento concluído!!!"));
    Consulta s(*base, QStringLiteral("SELECT NOME, NUMERO, ENDERECO FROM Clifor WHERE CGC = '11222333000181'"));
    ASSERT_TRUE(s.executa() && s.proximo());
    EXPECT_EQ(s.texto(QStringLiteral("NOME")), QStringLiteral("LOJA GRAMADO LTDA"));
    EXPECT_EQ(s.inteiro(QStringLiteral("NUMERO")), 77);
    EXPECT_EQ(s.texto(QStringLiteral("ENDERECO")), QStringLiteral("RUA DO COMÉRCIO LOJA 2"));
    GuardaCaptura(w, QStringLiteral("TFormCadAdit_Itens_Importados"));
}

TEST_P(JanelasImportacaoListagem, TitulosPorAditivoPeloMenu)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 3);
    auto* w = qobject_cast<TFoTitPorAditivo*>(AbrePeloMenu("Relatórios > Movimento > Títulos por Aditivo", "TFoTitPorAditivo"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relação de Títulos por Aditivo"));
    ASSERT_EQ(w->grade->rowCount(), 1);
    EXPECT_EQ(w->grade->item(0, 3)->text(), QStringLiteral("CONTRATANTE UM"));
    EXPECT_EQ(w->edCopias->text(), QStringLiteral("1"));
    GuardaCaptura(w, QStringLiteral("TFoTitPorAditivo"));
    ReiniciaImpressao();
    const QString porta = inst.arquivo(QStringLiteral("porta.prn"));
    inst.sessao.PortaImpressao = porta;
    Impressao().DestinoImpressao = 'I';
    Impressao().LinhasPorPagina = 66;
    w->btnOk->click();
    EXPECT_TRUE(QFile::exists(porta));
    EXPECT_TRUE(w->isVisible());  // stays open after printing
    ReiniciaImpressao();
}

INSTANTIATE_TEST_SUITE_P(Bases, JanelasImportacaoListagem, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
