// Other debits and credits: a new document written whole at "Gravar", its key checked after
// the inclusion dialog and again at the save, deletion leaving its settlements.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Tabela.h"
#include "titles/OutrosDebitos.h"

#include "titles/ui/TfoBaixaOutDebCre.h"
#include "titles/ui/TfoCadOutDebCre.h"
#include "titles/ui/TfoIncOutDebCre.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Tests the other-debits-and-credits titles against a real database. The fixture's inclui() drives
// the same steps the window uses: a pending row, number and name, the key check, then the value
// and the save. documentos() counts ODBCR rows, so each step is judged by the count before and
// after it. The window tests drive the register and settlement forms directly, with a callback
// standing in for the inclusion dialog, and check what reaches the database only after Gravar, a
// row change or closing. The data tests run on SQLite and PostgreSQL; the window tests run on
// SQLite only.
class OutrosDebitosTeste : public EmpresaTeste {
protected:
    // Counts every ODBCR row whatever its branch or system, so rows written directly with
    // GravaLinha are counted too.
    qint64 documentos() { return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM ODBCR")).toLongLong(); }
    // "Incluir", the dialog's two fields, its "OK" check; then "Gravar" with a value.
    bool inclui(Tabela& t, const char* numero, const char* nome, double valor = 10)
    {
        // Branch 1 and system "0" are the first two key parts; with the number and the name they
        // form the four-part key that procuraChave and both duplicate checks use.
        IncluiOutroDebito(t, 1, QStringLiteral("0"), hoje);
        t.defineValor(QStringLiteral("OUT_NRDOC"), QString::fromLatin1(numero));
        t.defineValor(QStringLiteral("OUT_NOME"), QString::fromLatin1(nome));
        if (!ConfereNovoOutroDebito(*base, t)) {
            // A refused key cancels the pending row, so nothing of this attempt reaches ODBCR and
            // the caller gets false.
            t.cancela();
            return false;
        }
        // The value is set only after the key passes; GravaOutroDebito then checks the key again
        // and writes the whole row, and its result is returned.
        t.defineValor(QStringLiteral("OUT_VALOR"), valor);
        return GravaOutroDebito(t);
    }
    // A fixed day, so the three default dates can be compared exactly.
    const QDate hoje{2026, 5, 4};
};

TEST_P(OutrosDebitosTeste, NovoDocumentoPadroesChaveEGravacaoInteira)
{
    ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("ODBCR.DB")));
    Tabela t(*base, QStringLiteral("ODBCR.DB"));
    ASSERT_TRUE(t.abre());
    // The new row gets this day in OUT_DTAENT, OUT_DTAEMI and OUT_DTAVEN, and "0100000000" in
    // COD_CCUSTO; the inclusion is then cancelled.
    IncluiOutroDebito(t, 1, QStringLiteral("0"), hoje);
    for (const char* c : {"OUT_DTAENT", "OUT_DTAEMI", "OUT_DTAVEN"})
        EXPECT_EQ(t.data(QString::fromLatin1(c)), hoje) << c;
    EXPECT_EQ(t.texto(QStringLiteral("COD_CCUSTO")), QStringLiteral("0100000000"));
    t.cancela();
    EXPECT_EQ(documentos(), 0);  // a cancelled inclusion leaves nothing

    ASSERT_TRUE(inclui(t, "123", "ANA"));
    ASSERT_TRUE(inclui(t, "123", "BETO"));  // one number under two names
    // Same number and same name as the first row, so ConfereNovoOutroDebito refuses it and only
    // two rows exist.
    EXPECT_FALSE(inclui(t, "123", "ANA"));
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("mensagem: Documento ja existe"));
    EXPECT_EQ(documentos(), 2);

    // The key taken by another desk between the dialog and "Gravar": same message, still in edit.
    IncluiOutroDebito(t, 1, QStringLiteral("0"), hoje);
    t.defineValor(QStringLiteral("OUT_NRDOC"), QStringLiteral("9"));
    t.defineValor(QStringLiteral("OUT_NOME"), QStringLiteral("CAIO"));
    ASSERT_TRUE(ConfereNovoOutroDebito(*base, t));
    // Another desk stores the same key after the check has passed, so only the save's own check
    // can catch it.
    GravaLinha(*base, "ODBCR.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"OUT_NRDOC", "9"}, {"OUT_NOME", "CAIO"}});
    EXPECT_FALSE(GravaOutroDebito(t));
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("mensagem: Documento ja existe"));
    // The failed save keeps the table inserting, so the user can change the key and save again.
    EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo);
    // The new name makes a new key; the count of 4 is ANA, BETO, the direct CAIO row and CAIO 2.
    t.defineValor(QStringLiteral("OUT_NOME"), QStringLiteral("CAIO 2"));
    EXPECT_TRUE(GravaOutroDebito(t));
    EXPECT_EQ(documentos(), 4);
}

// After confirmation, deletion removes the ODBCR row but keeps its BXODBCR settlement, which
// matches again once a document with the same key is included.
TEST_P(OutrosDebitosTeste, ExclusaoDeixaAsBaixasQueVoltamComAMesmaChave)
{
    ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("ODBCR.DB")));
    Tabela t(*base, QStringLiteral("ODBCR.DB"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(inclui(t, "7", "DORA"));
    // A settlement written directly, sharing all four key fields with the document.
    GravaLinha(*base, "BXODBCR.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"OUT_NRDOC", "7"}, {"OUT_NOME", "DORA"},
                                     {"Bxo_NumSeq", 1}, {"BXO_VALOR", 5.0}});
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("DORA")}));
    // Answers are queued and used in order: the first confirmation gets no, so nothing is deleted
    // and false is returned.
    inst.dialogos.responde(false);
    EXPECT_FALSE(ExcluiOutroDebito(t));
    inst.dialogos.responde(true);
    ASSERT_TRUE(ExcluiOutroDebito(t));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")).last(), QStringLiteral("Confirma exclusao do registro"));
    EXPECT_EQ(documentos(), 0);
    const auto baixas = [&] {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM BXODBCR WHERE Filial = ? AND SISTEMA = ? "
                                                       "AND OUT_NRDOC = ? AND OUT_NOME = ?"),
                                 {1, QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("DORA")})
            .toLongLong();
    };
    // The settlement outlives the deletion, and the new inclusion neither removes nor duplicates
    // it.
    EXPECT_EQ(baixas(), 1);
    ASSERT_TRUE(inclui(t, "7", "DORA"));
    EXPECT_EQ(baixas(), 1);
}

// A separate fixture, so the window tests can be instantiated for SQLite only.
class OutrosDebitosJanela : public OutrosDebitosTeste {};

TEST_P(OutrosDebitosJanela, InclusaoCanceladaNadaGravaEOkAbreCadastro)
{
    GaranteAplicacao();
    inst.sessao.CodigoFilial = 1;
    // The session's system "1" is what the save writes into SISTEMA, as the last query shows.
    inst.sessao.SistemaAtual = QStringLiteral("1");
    // The cost-centre combo shows the description of the default code "0100000000", so that row
    // must exist.
    GravaLinha(*base, "CentCust.DB", {{"Filial", 1}, {"COD_CCUSTO", "0100000000"}, {"DESC_CUSTO", "ADMINISTRACAO"}});
    GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
    auto* w = new TfoCadOutDebCre;
    w->show();
    // The callback stands in for the inclusion dialog: false acts as a cancel, and IncluirClick
    // leaves the window out of editing.
    w->respondeInclusao = [](TfoIncOutDebCre&) { return false; };
    w->IncluirClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(documentos(), 0);
    w->respondeInclusao = [](TfoIncOutDebCre& d) {
        d.edtNumero->setText(QStringLiteral("55"));
        d.edtNome->setText(QStringLiteral("LUZ"));
        return true;
    };
    w->IncluirClick();
    ASSERT_TRUE(w->editando());
    EXPECT_EQ(documentos(), 0);  // nothing written before "Gravar"
    auto* custo = qobject_cast<QComboBox*>(w->campo(QStringLiteral("COD_CCUSTO")));
    ASSERT_NE(custo, nullptr);
    EXPECT_EQ(custo->currentText(), QStringLiteral("ADMINISTRACAO"));
    // Typed with a decimal comma; the save stores 250.0.
    qobject_cast<QLineEdit*>(w->campo(QStringLiteral("OUT_VALOR")))->setText(QStringLiteral("250,00"));
    GuardaCaptura(w, QStringLiteral("TfoCadOutDebCre"));
    w->GravarClick();
    EXPECT_FALSE(w->editando());
    // The three fields are joined so one query checks them all; ODBCR holds a single row here.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT SISTEMA || ' ' || OUT_NRDOC || ' ' || OUT_NOME FROM ODBCR")).toString(),
              QStringLiteral("1 55 LUZ"));
    EXPECT_DOUBLE_EQ(Consulta::escalar(*base, QStringLiteral("SELECT OUT_VALOR FROM ODBCR")).toDouble(), 250.0);
    w->close();
}

TEST_P(OutrosDebitosJanela, BaixaEditadaGravaAoMudarDeLinha)
{
    GaranteAplicacao();
    GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}});
    GravaLinha(*base, "ODBCR.DB", {{"Filial", 2}, {"SISTEMA", "0"}, {"OUT_NRDOC", "1"}, {"OUT_NOME", "ANA"}, {"OUT_VALOR", 10.0}});
    for (int seq : {1, 2})
        GravaLinha(*base, "BXODBCR.DB", {{"Filial", 2}, {"SISTEMA", "0"}, {"OUT_NRDOC", "1"}, {"OUT_NOME", "ANA"},
                                         {"Bxo_NumSeq", seq}, {"BXO_VALOR", 5.0}, {"Cod_Histo", 1}});
    auto* w = new TfoBaixaOutDebCre;
    w->show();
    ASSERT_EQ(w->grdDocumentos->model()->rowCount(), 1);  // every branch
    ASSERT_EQ(w->grdBaixas->model()->rowCount(), 2);
    w->abas->setCurrentIndex(1);
    w->edtValor->setText(QStringLiteral("7,50"));
    // setText does not emit textEdited, so the signal is emitted by hand to put the window into
    // editing.
    emit w->edtValor->textEdited(w->edtValor->text());
    EXPECT_TRUE(w->editando());
    GuardaCaptura(w, QStringLiteral("TfoBaixaOutDebCre"));
    // Moving to the second settlement saves the first: sequence 1 becomes 7.5 and sequence 2 keeps
    // 5.0.
    w->grdBaixas->selectRow(1);
    EXPECT_FALSE(w->editando());
    EXPECT_DOUBLE_EQ(Consulta::escalar(*base, QStringLiteral("SELECT BXO_VALOR FROM BXODBCR WHERE Bxo_NumSeq = 1")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(Consulta::escalar(*base, QStringLiteral("SELECT BXO_VALOR FROM BXODBCR WHERE Bxo_NumSeq = 2")).toDouble(), 5.0);
    // Closing saves the one being edited.
    w->edtObs->setText(QStringLiteral("acerto"));
    // The same manual signal for settlement 2, now the current row; close() then saves it.
    emit w->edtObs->textEdited(w->edtObs->text());
    w->close();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT BXO_OBSER FROM BXODBCR WHERE Bxo_NumSeq = 2")).toString(),
              QStringLiteral("acerto"));
}

INSTANTIATE_TEST_SUITE_P(Bases, OutrosDebitosJanela, ::testing::Values(TipoBase::SQLite), NomeBase);

INSTANTIATE_TEST_SUITE_P(Bases, OutrosDebitosTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
