// Titles bought from the contratante's web database, against the throwaway Firebird server the
// test script starts (XEVA_FB_TESTE): the listing's filters, the import that marks exactly the
// titles saved, the release when an aditivo is deleted, and a password no message shows.
#include "AditivoTeste.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "AplicacaoTeste.h"
#include "factoring/ImportaWeb.h"
#include "core/RotinasClifor.h"
#include "factoring/ui/ImportaCnabJanela.h"
#include "factoring/ui/TFormCadAdit.h"
#include "factoring/ui/TFormCadAdit_ImpWeb.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QTabWidget>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char* const kCnpjValido = "11222333000181";
const char* const kCpfValido = "52998224725";

class ImportaWeb : public AditivoTeste {
protected:
    void SetUp() override
    {
        AditivoTeste::SetUp();
        nome = qEnvironmentVariable("XEVA_FB_TESTE");
        ASSERT_FALSE(nome.isEmpty()) << "Firebird de teste indisponível: rode scripts/testa.sh ou scripts/fb-teste.sh";
        // Every test empties the one web database: they take turns.
        const QString pasta = nome.mid(nome.indexOf(QLatin1Char(':')) + 1).section(QLatin1Char('/'), 0, -2);
        trava = ::open(QFile::encodeName(pasta + QStringLiteral("/testes.lock")).constData(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(trava, 0);
        ASSERT_EQ(::flock(trava, LOCK_EX), 0);
        Sessao().BaseWebNome = nome;
        Sessao().BaseWebUsuario = QStringLiteral("SYSDBA");
        Sessao().BaseWebSenha = qEnvironmentVariable("XEVA_BASEWEB_SENHA");
        QString erro;
        ASSERT_TRUE(remoto.abre(&erro)) << erro.toStdString();
        ASSERT_TRUE(remoto.executa(QStringLiteral("delete from DUPL_CT"), {}, &erro)) << erro.toStdString();
        ASSERT_TRUE(remoto.executa(QStringLiteral("delete from CLIFOR_CT"), {}, &erro)) << erro.toStdString();
        ASSERT_TRUE(remoto.confirma(&erro));
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CGC = ?, COMPLEMENTO = 'SALA 2' WHERE Cod_Clifor = ?"),
                 {QString::fromLatin1(kCpfValido), kSacado})
            .executa();
        Consulta(*base, QStringLiteral("UPDATE Limitcod SET Cod_IniCli = 1, Cod_FimCli = 400 WHERE Filial = 1")).executa();
        cod = novoAditivo();
    }
    void TearDown() override
    {
        remoto.fecha();
        Sessao().BaseWebNome.clear();
        Sessao().BaseWebUsuario.clear();
        Sessao().BaseWebSenha.clear();
        if (trava >= 0)
            ::close(trava);
        AditivoTeste::TearDown();
    }

    void cliente(int codigo, const char* nomeCliente, const char* numero, const char* ativo = "S")
    {
        QString erro;
        ASSERT_TRUE(remoto.executa(
            QStringLiteral("insert into CLIFOR_CT (COD_EMP_CLIFOR_CT, COD_FIL_CLIFOR_CT, COD_CT_CLIFOR_CT, "
                           "COD_CLIFOR_CLIFOR_CT, ATIVO_CLIFOR_CT, NOME_CLIFOR_CT, FONE1_CLIFOR_CT, ENDERECO_CLIFOR_CT, "
                           "NUMERO_CLIFOR_CT, CIDADE_CLIFOR_CT, BAIRRO_CLIFOR_CT, UF_CLIFOR_CT, CEP_CLIFOR_CT, "
                           "COMP_END_CLIFOR_CT, DDD_FONE1_CLIFOR_CT, IE_CLIFOR_CT) "
                           "values (1, 1, ?, ?, ?, ?, '3222-1000', 'RUA DAS PALMEIRAS FUNDOS', ?, 'CAXIAS DO SUL', "
                           "'SÃO PELEGRINO', 'RS', '95000000', 'FUNDOS', '54', '0123456789')"),
            {kContratante, codigo, QString::fromLatin1(ativo), QString::fromUtf8(nomeCliente), QString::fromLatin1(numero)},
            &erro))
            << erro.toStdString();
        ASSERT_TRUE(remoto.confirma(&erro));
    }
    void titulo(int cli, const char* numero, const char* cnpj, const QDate& venc, const QVariant& valor,
                const char* contrato = nullptr, const QDate& emissao = QDate(2024, 3, 1))
    {
        QString erro;
        ASSERT_TRUE(remoto.executa(
            QStringLiteral("insert into DUPL_CT (COD_EMP_DUPL_CT, COD_FIL_DUPL_CT, COD_CT_DUPL_CT, COD_CLIFOR_DUPL_CT, "
                           "DUPLICATA_DUPL_CT, DATA_ENT_DUPL_CT, VALOR_DUPL_CT, DATA_VENC_DUPL_CT, DATA_EMI_DUPL_CT, "
                           "CNPJ_DUPL_CT, CONTRATO_DUPL_CT) values (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {kContratante, cli, QString::fromLatin1(numero), QDate(2024, 3, 1), valor,
             venc.isValid() ? QVariant(venc) : QVariant(QMetaType(QMetaType::QDate)),
             emissao.isValid() ? QVariant(emissao) : QVariant(QMetaType(QMetaType::QDate)), QString::fromLatin1(cnpj),
             contrato ? QVariant(QString::fromLatin1(contrato)) : QVariant(QMetaType(QMetaType::QString))},
            &erro))
            << erro.toStdString();
        ASSERT_TRUE(remoto.confirma(&erro));
    }
    QList<TituloWeb> lista(const FiltroWeb& f)
    {
        ConexaoWeb c;
        QString erro;
        QList<TituloWeb> l;
        EXPECT_TRUE(c.abre(&erro) && ListaTitulosWeb(c, f, &l, &erro)) << erro.toStdString();
        return l;
    }
    static QStringList numeros(const QList<TituloWeb>& l)
    {
        QStringList n;
        for (const TituloWeb& t : l)
            n << t.chave.duplicata.trimmed();
        return n;
    }
    // Contract number and date of each remote title, by number.
    QMap<QString, QString> marcas()
    {
        QMap<QString, QString> m;
        remoto.confirma(nullptr);  // a new transaction sees what the others committed
        QSqlQuery q(remoto.banco());
        EXPECT_TRUE(q.exec(QStringLiteral("select DUPLICATA_DUPL_CT, CONTRATO_DUPL_CT, DT_CONTRATO_DUPL_CT from DUPL_CT")));
        while (q.next())
            m.insert(q.value(0).toString().trimmed(),
                     q.value(1).toString().trimmed() + QLatin1Char('|') + q.value(2).toDate().toString(Qt::ISODate));
        remoto.confirma(nullptr);
        return m;
    }
    // The import on `hoje`, fee "1,95", the review declined; `depois` runs once the list is read.
    ResultadoImportacao importa(const QDate& hoje, const FiltroWeb& f = {}, const std::function<void()>& depois = {})
    {
        auto a = abreAditivo(cod);
        ImportacaoRemessa p;
        p.hoje = hoje;
        p.tipoDocParametro = QStringLiteral("1");
        return ImportaTitulosWeb(*base, AditivoAtual::doAditivo(*base, *a, 0), p, [&]() -> std::optional<QList<TituloWeb>> {
            FiltroWeb g = f;
            g.contratante = kContratante;
            QList<TituloWeb> l = lista(g);
            if (depois)
                depois();
            return l;
        });
    }

    QString nome, cod;
    int trava = -1;
    ConexaoWeb remoto;
};

TEST_P(ImportaWeb, ListagemFiltraContratadosEDatasSoComAsDuas)
{
    cliente(1, "ATIVO", "10");
    cliente(2, "INATIVO", "11", "N");
    titulo(1, "A-1", kCnpjValido, QDate(2024, 3, 10), 100.0);
    titulo(1, "A-2", kCnpjValido, QDate(2024, 3, 20), 200.0);
    titulo(1, "A-3", kCnpjValido, QDate(2024, 3, 30), 300.0, "000007");
    titulo(2, "I-1", kCnpjValido, QDate(2024, 3, 15), 50.0);
    FiltroWeb f;
    EXPECT_EQ(numeros(lista(f)), (QStringList{"A-1", "A-2"}));
    f.listarContratados = true;
    const QList<TituloWeb> todos = lista(f);
    EXPECT_EQ(numeros(todos), (QStringList{"A-1", "A-2", "A-3"}));
    EXPECT_EQ(todos[2].contrato, QStringLiteral("000007"));
    EXPECT_EQ(todos[0].nome, QStringLiteral("ATIVO"));
    EXPECT_EQ(todos[0].bairro, QStringLiteral("SÃO PELEGRINO"));
    // One date alone filters nothing; both do.
    f.vencimentoInicial = QDate(2024, 3, 15);
    EXPECT_EQ(lista(f).size(), 3);
    f.vencimentoFinal = QDate(2024, 3, 25);
    EXPECT_EQ(numeros(lista(f)), QStringList{"A-2"});
    // Ordered by another column, descending values come out by that field.
    FiltroWeb v;
    v.listarContratados = true;
    v.colunaOrdem = 4;  // Duplicata
    EXPECT_EQ(numeros(lista(v)), (QStringList{"A-1", "A-2", "A-3"}));
    v.contratante = kContratante + 1;
    EXPECT_TRUE(lista(v).isEmpty());
}

TEST_P(ImportaWeb, CompraSoOsGravadosEMarcaExatamenteEsses)
{
    cliente(1, "NOVO WEB", "12-A");
    cliente(2, "SACADO DEZ", "5");
    titulo(1, "W-1", kCnpjValido, QDate(2024, 3, 20), 12.34);
    titulo(1, "W-HOJE", kCnpjValido, QDate(2024, 3, 5), 50.0);   // due today: stays free
    titulo(2, "W-ZERO", kCpfValido, QDate(2024, 3, 20), 0.0);    // the save refuses it
    titulo(2, "W-VELHO", kCpfValido, QDate(2024, 3, 22), 80.0, "999");  // bought elsewhere
    inst.dialogos.responde(true);  // "Confirma leitura ..."
    inst.dialogos.responde("1,95");
    inst.dialogos.responde(false);  // no review
    FiltroWeb f;
    f.listarContratados = true;
    const ResultadoImportacao r = importa(QDate(2024, 3, 5), f);
    EXPECT_TRUE(r.gravado);
    EXPECT_EQ(r.incluidos, 1);
    ASSERT_EQ(r.recusados.size(), 1);
    EXPECT_TRUE(r.recusados[0].startsWith(QStringLiteral("W-ZERO: "))) << r.recusados[0].toStdString();

    const QMap<QString, QString> m = marcas();
    EXPECT_EQ(m.value(QStringLiteral("W-1")), cod + QStringLiteral("|2024-03-05"));
    EXPECT_EQ(m.value(QStringLiteral("W-HOJE")), QStringLiteral("|"));
    EXPECT_EQ(m.value(QStringLiteral("W-ZERO")), QStringLiteral("|"));
    EXPECT_EQ(m.value(QStringLiteral("W-VELHO")), QStringLiteral("999|"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT TitulosWeb FROM Aditivo WHERE Cod_Aditiv = ?"), {cod}).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 1);
    // The new sacado: house number from "12-A", phones, registration, complement out of the street.
    Consulta s(*base, QStringLiteral("SELECT NUMERO, ENDERECO, INSC_EST, TELEFONE1, DDDFone1, COMPLEMENTO FROM Clifor "
                                     "WHERE CGC = ?"),
               {QString::fromLatin1(kCnpjValido)});
    ASSERT_TRUE(s.executa() && s.proximo());
    EXPECT_EQ(s.inteiro(QStringLiteral("NUMERO")), 12);
    EXPECT_EQ(s.texto(QStringLiteral("INSC_EST")), QStringLiteral("0123456789"));
    EXPECT_EQ(s.texto(QStringLiteral("TELEFONE1")), QStringLiteral("3222-1000"));
    EXPECT_EQ(s.texto(QStringLiteral("DDDFone1")), QStringLiteral("54"));
    const QStringList msgs = inst.dialogos.textos(QStringLiteral("mensagem"));
    ASSERT_FALSE(msgs.isEmpty());
    EXPECT_TRUE(msgs.first().endsWith(QStringLiteral("REGISTRO NÃO SERÁ IMPORTADO")));
    EXPECT_EQ(msgs.last(), QStringLiteral("Ok, procedimento concluído!!!"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
}

TEST_P(ImportaWeb, ListagemRuimNadaCompraERemotoQueSumiuENomeado)
{
    cliente(1, "NOVO WEB", "12");
    titulo(1, "R-1", kCnpjValido, QDate(2024, 3, 20), 10.0);
    titulo(1, "R-2", kCnpjValido, QDate(), 20.0);
    inst.dialogos.responde(true);
    EXPECT_FALSE(importa(QDate(2024, 3, 5)).gravado);
    const QStringList e = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("Erro no procedimento : \r\rLinha "))) << e[0].toStdString();
    EXPECT_TRUE(e[0].contains(QStringLiteral("R-2")));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("pedeTexto")).isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 0);

    // A row deleted remotely after the listing: bought here, named as not marked there.
    QString erro;
    ASSERT_TRUE(remoto.executa(QStringLiteral("delete from DUPL_CT where DUPLICATA_DUPL_CT = 'R-2'"), {}, &erro));
    ASSERT_TRUE(remoto.confirma(&erro));
    titulo(1, "R-3", kCnpjValido, QDate(2024, 3, 21), 30.0);
    inst.dialogos.registro.clear();
    inst.dialogos.responde(true);
    inst.dialogos.responde("1,95");
    inst.dialogos.responde(false);
    const ResultadoImportacao r = importa(QDate(2024, 3, 5), {}, [&] {
        QString x;
        remoto.executa(QStringLiteral("delete from DUPL_CT where DUPLICATA_DUPL_CT = 'R-3'"), {}, &x);
        remoto.confirma(&x);
    });
    EXPECT_EQ(r.incluidos, 2);
    const QStringList e2 = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(e2.size(), 1);
    EXPECT_TRUE(e2[0].contains(QStringLiteral("R-3 - 21/03/2024"))) << e2[0].toStdString();
    EXPECT_FALSE(e2[0].contains(QStringLiteral("R-1 ")));
    EXPECT_EQ(marcas().value(QStringLiteral("R-1")), cod + QStringLiteral("|2024-03-05"));
}

TEST_P(ImportaWeb, ExcluirAditivoDeOutraFilialLiberaSeusTitulos)
{
    cliente(1, "NOVO WEB", "12");
    titulo(1, "L-1", kCnpjValido, QDate(2024, 3, 20), 10.0, "000042");
    titulo(1, "L-2", kCnpjValido, QDate(2024, 3, 20), 10.0, "000043");
    GravaLinha(*base, "Aditivo.DB",
               {{"Filial", 2}, {"Cod_Aditiv", "000042"}, {"Contratant", kContratante}, {"TitulosWeb", "S"},
                {"Data_Cad", QDate(2024, 3, 1)}});
    EXPECT_TRUE(ExcluiAditivo(*base, 2, QStringLiteral("000042"), 0));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Aditivos web liberados...")});
    const QMap<QString, QString> m = marcas();
    EXPECT_EQ(m.value(QStringLiteral("L-1")), QStringLiteral("|"));
    EXPECT_EQ(m.value(QStringLiteral("L-2")), QStringLiteral("000043|"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo WHERE Filial = 2"), 0);
}

TEST_P(ImportaWeb, SemConfiguracaoOuSenhaErradaNenhumaMensagemMostraASenha)
{
    const QString senha = Sessao().BaseWebSenha;
    Sessao().BaseWebUsuario.clear();
    EXPECT_FALSE(importa(QDate(2024, 3, 5)).gravado);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{MensagemSemConfiguracaoWeb()});
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("confirma")).isEmpty());

    // The wrong password also names a database path, so the driver's own text carries it.
    const QString errada = QStringLiteral("Xq7errada") + senha.left(3);
    for (const QString& banco : {nome, nome.section(QLatin1Char(':'), 0, 0) + QStringLiteral(":/nao/existe/") + errada}) {
        Sessao().BaseWebUsuario = QStringLiteral("SYSDBA");
        Sessao().BaseWebNome = banco;
        Sessao().BaseWebSenha = errada;
        inst.dialogos.registro.clear();
        LiberaTitulosWeb(kContratante, QStringLiteral("000001"), QStringLiteral("S"));
        const QStringList e = inst.dialogos.textos(QStringLiteral("erro"));
        ASSERT_EQ(e.size(), 1);
        EXPECT_TRUE(e[0].startsWith(QStringLiteral("Erro ao marcar titulos na web como não contratados")));
        EXPECT_TRUE(e[0].contains(QStringLiteral("Não foi possível conectar à base web")));
        EXPECT_FALSE(e[0].contains(errada)) << e[0].toStdString();
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).isEmpty());
    }
}

TEST_P(ImportaWeb, JanelaListaOrdenaAlteraEExclui)
{
    cliente(1, "NOVO WEB", "12");
    titulo(1, "J-2", kCnpjValido, QDate(2024, 3, 10), 20.0);
    titulo(1, "J-1", kCnpjValido, QDate(2024, 3, 20), 10.0);
    GaranteAplicacao();
    TFormCadAdit_ImpWeb j(kContratante, true);
    EXPECT_FALSE(j.edContratante->isEnabled());
    EXPECT_TRUE(j.btnImportar->isEnabled());
    j.show();
    j.btnConsultar->click();
    ASSERT_EQ(j.grade->rowCount(), 2);
    EXPECT_EQ(j.grade->item(0, 4)->text(), QStringLiteral("J-2"));
    j.grade->horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(j.grade->item(0, 4)->text(), QStringLiteral("J-1"));
    EXPECT_EQ(j.grade->horizontalHeaderItem(4)->background().color(), QColor(Qt::yellow));
    GuardaCaptura(&j, QStringLiteral("impweb_lista"));

    j.grade->setCurrentCell(0, 0);
    j.btnAlterar->click();
    EXPECT_FALSE(j.grade->isEnabled());
    EXPECT_TRUE(j.btnGravar->isEnabled());
    j.edValor->setText(QStringLiteral("15,50"));
    j.edObs1->setText(QStringLiteral("conferido"));
    GuardaCaptura(&j, QStringLiteral("impweb_edicao"));
    j.btnGravar->click();
    EXPECT_TRUE(j.grade->isEnabled());
    EXPECT_EQ(j.grade->item(j.grade->currentRow(), 4)->text(), QStringLiteral("J-1"));
    EXPECT_EQ(j.grade->item(j.grade->currentRow(), 6)->text(), QStringLiteral("15,50"));
    const QList<TituloWeb> l = lista({});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].obs1, QStringLiteral("conferido"));

    inst.dialogos.responde(true);
    j.btnExcluir->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")),
              QStringList{QStringLiteral("Tem certeza que deseja excluir este lançamento de duplicata?")});
    ASSERT_EQ(j.grade->rowCount(), 1);
    EXPECT_EQ(j.grade->item(0, 4)->text(), QStringLiteral("J-2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Log LIKE ?")
                        .arg(NomeTabelaLogSistema(QDate::currentDate()).section(QLatin1Char('.'), 0, 0)),
                    {QStringLiteral("%Duplicata Web |Aditivo: |Duplicata: J-1|%")}),
              2);
    j.btnImportar->click();
    EXPECT_EQ(j.result(), QDialog::Accepted);
}

TEST_P(ImportaWeb, PeloCadastroDeAditivosCompraRevisaEMarcaOAditivo)
{
    GaranteAplicacao();
    cliente(1, "LOJA WEB LTDA", "77");
    const QDate venc = QDate::currentDate().addDays(30);
    titulo(1, "C-1", kCnpjValido, venc, 1500.0, nullptr, QDate::currentDate());
    titulo(1, "C-2", kCnpjValido, venc.addDays(1), 700.0, nullptr, QDate::currentDate());
    Sessao().LinkConsultaCadastral = QStringLiteral("https://consulta.exemplo.gov.br/cnpj");
    QStringList abertos;
    DefineAbridorEndereco([&](const QString& e) { return (abertos << e, true); });

    auto* w = qobject_cast<TFormCadAdit*>(AbrePeloMenu("Movimentos > Aditivos", "TFormCadAdit"));
    ASSERT_NE(w, nullptr);
    inst.dialogos.escolheCodigos({QString::number(kContratante)});
    w->btnIncluir->click();
    w->cbBcoCobr->setCurrentIndex(w->cbBcoCobr->findData(1));
    w->btnItens->click();
    ASSERT_EQ(w->abas->currentWidget(), w->abaItens);
    ASSERT_TRUE(w->btnImportWeb->isEnabled());
    const QString aditivo = w->edNumero->text().trimmed();

    inst.dialogos.responde(true);    // Confirma leitura
    inst.dialogos.responde("1");     // Cod Documento
    inst.dialogos.responde("1,95");  // Informa Taxa
    inst.dialogos.responde(true);    // conferir
    inst.dialogos.responde(true);    // aplicar
    int listados = -1;
    QString contratante, copiado;
    auto janela = AoAbrirModal("TFormCadAdit_ImpWeb", [&](QWidget* j) {
        auto* d = qobject_cast<TFormCadAdit_ImpWeb*>(j);
        contratante = d->edContratante->isEnabled() ? QString() : d->edContratante->text();
        d->btnConsultar->click();
        listados = d->grade->rowCount();
        d->grade->setCurrentCell(0, 0);
        d->menuGrade->actions().first()->trigger();
        copiado = QGuiApplication::clipboard()->text();
        GuardaCaptura(d, QStringLiteral("TFormCadAdit_ImpWeb"));
        d->btnImportar->click();
    });
    QStringList colunas;
    auto revisao = AoAbrirModal("TfoClientesImportados", [&](QWidget* j) {
        auto* d = qobject_cast<TfoClientesImportados*>(j);
        for (int c = 0; c < d->grade->columnCount(); ++c)
            colunas << d->grade->horizontalHeaderItem(c)->text();
        d->grade->item(0, 8)->setText(QStringLiteral("3333-4444"));
        GuardaCaptura(d, QStringLiteral("TfoClientesImportados_Web"));
        d->accept();
    });
    w->btnImportWeb->click();
    EXPECT_EQ(contratante, QString::number(kContratante));
    EXPECT_EQ(listados, 2);
    EXPECT_EQ(copiado, QString::fromLatin1(kCnpjValido));
    EXPECT_EQ(abertos, QStringList{QStringLiteral("https://consulta.exemplo.gov.br/cnpj")});
    EXPECT_EQ(colunas, (QStringList{"Código", "Nome", "Rua", "Numero", "Complemento Endereço", "Bairro", "Cidade", "Cnpj",
                                    "Fone1", "Ddd_Fone1", "Fone2", "Ddd_Fone2", "Ie"}));
    EXPECT_EQ(w->gradeItens->rowCount(), 2) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->ckTitulosWeb->isChecked());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT TELEFONE1 FROM Clifor WHERE CGC = ?"),
                                {QString::fromLatin1(kCnpjValido)})
                  .toString(),
              QStringLiteral("3333-4444"));
    const QMap<QString, QString> m = marcas();
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(m.value(QStringLiteral("C-1")), aditivo + QLatin1Char('|') + hoje);
    EXPECT_EQ(m.value(QStringLiteral("C-2")), aditivo + QLatin1Char('|') + hoje);
    GuardaCaptura(w, QStringLiteral("TFormCadAdit_Itens_Web"));
    DefineAbridorEndereco({});
    Sessao().LinkConsultaCadastral.clear();
    FechaJanelasPrograma();
}

INSTANTIATE_TEST_SUITE_P(Bases, ImportaWeb, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
