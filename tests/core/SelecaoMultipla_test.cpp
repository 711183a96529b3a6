// The multi-selection rules and dialog: the list query with condition, search and order, the
// pre-selection from the filter field, the maximum, the output text and the dialog's keys.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/TFoSelecaoMultipla.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class SelecaoMultiplaTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        const QList<QPair<int, const char*>> regioes{
            {1, "ABC NORTE"}, {2, "SUL AB"}, {3, "Abacate"}, {9, "O'BRIEN"}, {10, "XYZ"}, {11, "ab minusc"}, {30, "TRINTA"},
        };
        for (const auto& r : regioes)
            GravaLinha(*base, QStringLiteral("Regiao.DB"),
                       {{QStringLiteral("Cod_Regiao"), r.first}, {QStringLiteral("DESCR_REGI"), QString::fromUtf8(r.second)}});
    }

    ArgsSelecaoMultipla args() const
    {
        ArgsSelecaoMultipla a;
        a.base = base;
        a.selecao = QStringLiteral("SELECT Cod_Regiao AS Codigo, DESCR_REGI AS Descricao FROM Regiao");
        a.ordem = QStringLiteral("ORDER BY Cod_Regiao");
        a.campoChave = QStringLiteral("Cod_Regiao");
        a.campoDescricao = QStringLiteral("DESCR_REGI");
        return a;
    }

    static QStringList lista(const SelecaoMultiplaRegras& r)
    {
        QStringList c;
        for (int i = 0; i < r.linhas(); ++i)
            c << r.codigo(i);
        return c;
    }
    static QStringList selecionados(const SelecaoMultiplaRegras& r)
    {
        QStringList c;
        for (const auto& s : r.selecionados())
            c << s.first;
        return c;
    }
};

TEST_P(SelecaoMultiplaTeste, CondicaoPesquisaEOrdemCompoemALista)
{
    using M = SelecaoMultiplaRegras::Modo;
    struct Caso {
        const char* condicao;
        QVariantList valores;
        const char* campo;
        const char* valor;
        M modo;
        const char* ordem;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"", {}, "Descricao", "", M::Contendo, "ORDER BY Cod_Regiao", {"1", "2", "3", "9", "10", "11", "30"}},
        {"", {}, "Descricao", "ab", M::Iniciando, "ORDER BY Cod_Regiao", {"1", "3", "11"}},
        {"", {}, "Descricao", "ab", M::Contendo, "ORDER BY Cod_Regiao", {"1", "2", "3", "11"}},
        {"WHERE Cod_Regiao < ?", {5}, "Descricao", "AB", M::Contendo, "ORDER BY Cod_Regiao", {"1", "2", "3"}},
        // The caller's OR stays whole: the search narrows it, never widens it.
        {"WHERE Cod_Regiao = ? OR Cod_Regiao = ?", {1, 10}, "Descricao", "ab", M::Contendo, "", {"1"}},
        {"WHERE Cod_Regiao > ?", {2}, "Descricao", "", M::Contendo, "ORDER BY DESCR_REGI",
         {"3", "9", "30", "10", "11"}},
        // An integer column is matched whole: 3 is not 30, and text finds nothing.
        {"", {}, "Codigo", "3", M::Contendo, "", {"3"}},
        {"", {}, "Codigo", " 30 ", M::Iniciando, "", {"30"}},
        {"", {}, "Codigo", "3a", M::Contendo, "", {}},
        {"", {}, "Descricao", "o'br", M::Iniciando, "", {"9"}},
        {"", {}, "Descricao", "'", M::Contendo, "", {"9"}},
    };
    for (const Caso& c : casos) {
        ArgsSelecaoMultipla a = args();
        a.condicao = QString::fromUtf8(c.condicao);
        a.valoresCondicao = c.valores;
        a.ordem = QString::fromUtf8(c.ordem);
        SelecaoMultiplaRegras r(a);
        QString erro;
        ASSERT_TRUE(r.abre(&erro)) << erro.toStdString();
        ASSERT_TRUE(r.pesquisa(QString::fromUtf8(c.campo), QString::fromUtf8(c.valor), c.modo, &erro))
            << c.condicao << " / " << c.valor << ": " << erro.toStdString();
        QStringList obtido = lista(r);
        if (!*c.ordem)
            obtido.sort();
        QStringList esperado = c.esperado;
        if (!*c.ordem)
            esperado.sort();
        EXPECT_EQ(obtido, esperado) << c.condicao << " / " << c.campo << " " << c.valor << " / " << r.sqlLista().toStdString();
        EXPECT_EQ(r.ofereceInserirTodos(), *c.valor != 0);
    }

    // The search joins the caller's condition with AND, or becomes the WHERE clause.
    ArgsSelecaoMultipla a = args();
    a.condicao = QStringLiteral("WHERE Cod_Regiao < ?");
    a.valoresCondicao = {5};
    SelecaoMultiplaRegras r(a);
    ASSERT_TRUE(r.pesquisa(QStringLiteral("Descricao"), QStringLiteral("ab"), M::Iniciando));
    EXPECT_EQ(r.sqlLista(), a.selecao + QStringLiteral(" WHERE (Cod_Regiao < ?) AND ") +
                                base->maiusculas(QStringLiteral("DESCR_REGI")) + QStringLiteral(" LIKE ? ORDER BY Cod_Regiao"));
    EXPECT_EQ(r.valoresLista(), (QVariantList{5, QStringLiteral("AB%")}));
    SelecaoMultiplaRegras s(args());
    ASSERT_TRUE(s.pesquisa(QStringLiteral("Descricao"), QStringLiteral("ab"), M::Contendo));
    EXPECT_EQ(s.sqlLista(), a.selecao + QStringLiteral(" WHERE ") + base->maiusculas(QStringLiteral("DESCR_REGI")) +
                                QStringLiteral(" LIKE ? ORDER BY Cod_Regiao"));
    EXPECT_EQ(s.valoresLista(), (QVariantList{QStringLiteral("%AB%")}));
}

TEST_P(SelecaoMultiplaTeste, TituloClicadoOrdenaEPesquisaDeNovo)
{
    SelecaoMultiplaRegras r(args());
    ASSERT_TRUE(r.abre());
    ASSERT_TRUE(r.pesquisa(QStringLiteral("Descricao"), QStringLiteral("A"), SelecaoMultiplaRegras::Modo::Contendo));
    ASSERT_TRUE(r.ordenaPor(1));
    EXPECT_EQ(r.colunaOrdenada(), 1);
    EXPECT_EQ(lista(r), (QStringList{"1", "3", "2", "30", "11"}));  // the search still holds
    ASSERT_TRUE(r.ordenaPor(0));
    EXPECT_EQ(r.colunaOrdenada(), 0);
    EXPECT_EQ(lista(r), (QStringList{"1", "2", "3", "11", "30"}));
}

TEST_P(SelecaoMultiplaTeste, TextoDoCampoPreSelecionaESaiComOuSemAspas)
{
    struct Caso {
        const char* aspas;
        const char* texto;
        QStringList selecionados;
        const char* saida;
    };
    const Caso casos[] = {
        {"", "3,9", {"3", "9"}, "3,9"},
        {"'", "'3','9'", {"3", "9"}, "'3','9'"},
        {"'", "3,9", {"3", "9"}, "'3','9'"},
        {"", "9, 3,99,", {"9", "3"}, "9,3"},  // a code outside the list is left out
        {"", "", {}, ""},
    };
    for (const Caso& c : casos) {
        ArgsSelecaoMultipla a = args();
        a.aspas = QString::fromUtf8(c.aspas);
        a.textoAtual = QString::fromUtf8(c.texto);
        SelecaoMultiplaRegras r(a);
        ASSERT_TRUE(r.abre());
        EXPECT_EQ(selecionados(r), c.selecionados) << c.texto;
        EXPECT_EQ(r.confirma(), QString::fromUtf8(c.saida)) << c.texto;
        EXPECT_EQ(r.resultado().codigos, c.selecionados);
    }
}

TEST_P(SelecaoMultiplaTeste, AdicionaRemoveLimpaEInsereTodos)
{
    SelecaoMultiplaRegras r(args());
    ASSERT_TRUE(r.abre());
    r.defineLinhaAtual(1);
    EXPECT_TRUE(r.adiciona());
    EXPECT_EQ(r.linhaAtual(), 2);  // the list moves on
    EXPECT_TRUE(r.adiciona());
    r.defineLinhaAtual(1);
    EXPECT_FALSE(r.adiciona());  // already selected: nothing
    EXPECT_EQ(selecionados(r), (QStringList{"2", "3"}));

    ASSERT_TRUE(r.pesquisa(QStringLiteral("Descricao"), QStringLiteral("AB"), SelecaoMultiplaRegras::Modo::Contendo));
    r.insereTodos();
    EXPECT_EQ(selecionados(r), (QStringList{"2", "3", "1", "11"}));
    r.remove(0);
    EXPECT_EQ(selecionados(r), (QStringList{"3", "1", "11"}));
    r.insereTodos({0});  // marked rows only: "1" is there already
    r.insereTodos({3});
    EXPECT_EQ(selecionados(r), (QStringList{"3", "1", "11"}));
    r.remove(0);
    r.insereTodos({2, 1});
    EXPECT_EQ(selecionados(r), (QStringList{"1", "11", "3", "2"}));

    // A cleared selection confirms empty even with a row clicked; an untouched one takes the clicked row.
    r.marcaCliqueLista();
    r.limpa();
    EXPECT_EQ(r.confirma(), QString());
    SelecaoMultiplaRegras s(args());
    ASSERT_TRUE(s.abre());
    s.defineLinhaAtual(4);
    EXPECT_EQ(s.confirma(), QString());  // not clicked: nothing
    s.marcaCliqueLista();
    EXPECT_EQ(s.confirma(), QStringLiteral("10"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).isEmpty());
}

TEST_P(SelecaoMultiplaTeste, MaximoAvisaEUmUnicoConfirmaNoDuploClique)
{
    const QString aviso = SelecaoMultiplaRegras::mensagemMaximo();
    EXPECT_EQ(aviso, QStringLiteral("O numero máximo de registros possiveis de selecionar já foi ultrapassado!"));

    ArgsSelecaoMultipla a = args();
    a.maximo = 2;
    a.textoAtual = QStringLiteral("1,2,3");
    SelecaoMultiplaRegras r(a);
    ASSERT_TRUE(r.abre());
    EXPECT_EQ(selecionados(r), (QStringList{"1", "2"}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{aviso});
    r.defineLinhaAtual(4);
    EXPECT_FALSE(r.adiciona());
    EXPECT_EQ(r.duploClique(), SelecaoMultiplaRegras::DuploClique::Maximo);
    r.remove(1);
    r.insereTodos();  // stops at the maximum with the message
    EXPECT_EQ(selecionados(r), (QStringList{"1", "2"}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).size(), 4);

    // Maximum 1: a double click picks the row and confirms; the text and ListaSelecionada get it.
    inst.dialogos.respondeSelecao([](SelecaoMultiplaRegras& s) {
        s.defineLinhaAtual(3);
        if (s.duploClique() != SelecaoMultiplaRegras::DuploClique::Confirma)
            return false;
        s.confirma();
        return true;
    });
    ArgsSelecaoMultipla um = args();
    um.maximo = 1;
    um.aspas = QStringLiteral("'");
    const ResultadoSelecaoMultipla res = SelecaoMultipla(um);
    EXPECT_TRUE(res.confirmado);
    EXPECT_EQ(res.texto, QStringLiteral("'9'"));
    EXPECT_EQ(res.codigos, QStringList{"9"});
    EXPECT_EQ(inst.sessao.ListaSelecionada, QStringLiteral("'9'"));

    // Cancelled: the field's text comes back as it was and ListaSelecionada is untouched.
    inst.dialogos.respondeSelecao([](SelecaoMultiplaRegras& s) {
        s.limpa();
        return false;
    });
    um.textoAtual = QStringLiteral("'3'");
    const ResultadoSelecaoMultipla cancelado = SelecaoMultipla(um);
    EXPECT_FALSE(cancelado.confirmado);
    EXPECT_EQ(cancelado.texto, QStringLiteral("'3'"));
    EXPECT_EQ(inst.sessao.ListaSelecionada, QStringLiteral("'9'"));
}

TEST_P(SelecaoMultiplaTeste, ListaQueNaoAbreMostraOErroDoBanco)
{
    ArgsSelecaoMultipla a = args();
    a.selecao = QStringLiteral("SELECT Cod AS Codigo, Nome AS Descricao FROM TabelaQueNaoExiste");
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    EXPECT_FALSE(r.confirmado);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
}

// Drives the real dialog: search typed with Enter, a double click, then F3 or Esc.
TEST_P(SelecaoMultiplaTeste, DialogoF3EscreveOTextoEscDeixaComoEstava)
{
    GaranteAplicacao();
    for (const bool confirma : {true, false}) {
        inst.dialogos.respondeSelecao([confirma](SelecaoMultiplaRegras& r) {
            TFoSelecaoMultipla d(r);
            d.show();
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Filtro de Seleção Multipla :"));
            EXPECT_EQ(d.cbPesquisarEm->currentText(), QStringLiteral("Descricao"));
            EXPECT_EQ(d.cbLogico->currentText(), QStringLiteral("Contendo"));
            EXPECT_FALSE(d.btInsereTodos->isVisibleTo(&d));
            d.edValor->setFocus();
            d.edValor->setText(QStringLiteral("TRIN"));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d.edValor, &enter);
            EXPECT_TRUE(d.btInsereTodos->isVisibleTo(&d));
            EXPECT_EQ(d.gradeLista->model()->rowCount(), 1);
            EXPECT_TRUE(d.isVisible());  // Enter in the value searches, it does not confirm
            const QModelIndex i = d.gradeLista->model()->index(0, 1);
            emit d.gradeLista->doubleClicked(i);
            EXPECT_EQ(d.gradeSelecao->model()->rowCount(), 2);
            GuardaCaptura(&d, QStringLiteral("TFoSelecaoMultipla"));
            QKeyEvent tecla(QEvent::KeyPress, confirma ? Qt::Key_F3 : Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d.gradeLista, &tecla);
            EXPECT_FALSE(d.isVisible());
            return d.result() == QDialog::Accepted;
        });
        QLineEdit campo;
        campo.setText(QStringLiteral("9"));
        const ResultadoSelecaoMultipla r = SelecaoMultiplaNoCampo(&campo, args());
        EXPECT_EQ(r.confirmado, confirma);
        EXPECT_EQ(campo.text(), confirma ? QStringLiteral("9,30") : QStringLiteral("9"));
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, SelecaoMultiplaTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL),
                         NomeBase);

TEST(SelecaoMultiplaTabelas, TabelasConhecidasTrazemSuasColunas)
{
    struct Caso {
        const char* selecao;
        const char* selecaoFinal;  // "" = unchanged
        QStringList colunas;       // beyond Codigo and Descricao
        QStringList pesquisa;      // beyond Codigo and Descricao
        int larguraCodigo;
        int larguraDescricao;
    };
    const QStringList estproma{"Unid_Pad", "Marca", "Referencia", "RefFornec", "NOME2", "LOCALIZA"};
    const QStringList clifor{"FANTASIA", "CIDADE", "BAIRRO", "ENDERECO", "COMPLEMENTO",
                             "CGC", "TELEFONE1", "E_Mail", "Observacao", "Observa2"};
    const QStringList carimbo{"CAR_DESC1", "CAR_DESC2", "CAR_DESC3", "CAR_DESC4", "CAR_DESC5", "CAR_DESC6"};
    const Caso casos[] = {
        {"select Cod_Reduz as Codigo, Nome1 as Descricao from Estproma",
         "SELECT Cod_Reduz AS Codigo, Nome1 AS Descricao, Unid_Pad, Marca, Referencia, Filial, Situacao, RefFornec, "
         "NOME2, LOCALIZA FROM ESTPROMA",
         estproma, estproma, 43, 443},
        {"SELECT Codigo, Descricao FROM EstProMaNcm", "", {}, {}, 100, 390},
        {"SELECT Cod_Clifor AS Codigo, Nome AS Descricao FROM Clifor",
         "SELECT Cod_Clifor AS Codigo, Nome AS Descricao, FANTASIA, CIDADE, BAIRRO, ENDERECO, COMPLEMENTO, CGC, "
         "TELEFONE1, E_Mail, Observacao, Observa2 FROM Clifor",
         clifor, clifor, 43, 443},
        {"SELECT Codigo, Descricao, CAR_DESC1 FROM Carimbo", "", carimbo, carimbo, 43, 100},
        {"SELECT Codigo, Descricao FROM ContasReferencial", "", {"DtInicioValidade", "DtFimValidade", "Tipo"}, {}, 43, 443},
        {"SELECT Codigo, Descricao FROM TabIsencaoOutrasIcmsRS", "", {"Tipo", "ValidadeInicial", "ValidadeFinal"}, {}, 43, 443},
        {"SELECT CoMunicipio AS Codigo, NoMunicipio AS Descricao FROM Munic", "", {}, {}, 43, 443},
    };
    for (const Caso& c : casos) {
        ArgsSelecaoMultipla a;
        a.selecao = QString::fromUtf8(c.selecao);
        SelecaoMultiplaRegras r(a);
        EXPECT_EQ(r.selecao(), *c.selecaoFinal ? QString::fromUtf8(c.selecaoFinal) : a.selecao);
        QStringList colunas;
        for (const ColunaSelecao& col : r.colunas().mid(2))
            colunas << col.campo;
        EXPECT_EQ(colunas, c.colunas) << c.selecao;
        EXPECT_EQ(r.camposPesquisa(), QStringList({"Codigo", "Descricao"}) + c.pesquisa) << c.selecao;
        EXPECT_EQ(r.colunas().at(0).largura, c.larguraCodigo) << c.selecao;
        EXPECT_EQ(r.colunas().at(1).largura, c.larguraDescricao) << c.selecao;
    }
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral("SELECT Codigo, Descricao FROM Carimbo");
    SelecaoMultiplaRegras r(a);
    EXPECT_EQ(r.colunas().at(2).titulo, QStringLiteral("Linha 1"));
    EXPECT_EQ(r.colunas().at(7).titulo, QStringLiteral("Linha 6"));
    EXPECT_EQ(r.colunas().at(7).largura, 125);
}

TEST(SelecaoMultiplaTabelas, PreencheCodigosDeixaSoOUltimoPedacoVazio)
{
    const struct {
        const char* sep;
        const char* texto;
        QStringList codigos;
    } casos[] = {
        {",", "1,5,7", {"1", "5", "7"}},
        {",", "1,5,7,", {"1", "5", "7"}},
        {",", "1,,7", {"1", "", "7"}},
        {";", "'A';'B';", {"'A'", "'B'"}},
        {",", "", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PreencheCodigos(QString::fromUtf8(c.sep), QString::fromUtf8(c.texto)), c.codigos) << c.texto;
}

}  // namespace
