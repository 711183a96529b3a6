// The factoring bank return: per-bank reading rules, the settlement rows and the contratante's
// entries of one run, files refused whole, reruns that change nothing, and the run written
// as one transaction.
#include "../collection/ArquivosRetornoTeste.h"
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/Etapas.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "factoring/RetornoFomento.h"
#include "factoring/ui/TFoBaixaRetBancoFomento.h"
#include "titles/ChaveDuplicata.h"
#include "titles/LoteContabil.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

namespace {
using namespace retorno_teste;

const QDate kEntrada(2009, 3, 15);

class RetornoFomento : public EmpresaTeste {
public:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        inst.sessao.EdicaoFilial = 78;
        BaseDados& b = *base;
        GravaLinha(b, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "MATRIZ"}});
        GravaLinha(b, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}});
        auto hist = [&](int c, const char* d, const char* tipo, const char* tc, const char* deve = "1") {
            GravaLinha(b, QStringLiteral("HISTCC.DB"),
                       {{"Cod_Histo", c}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve}, {"TipoContabil", tc}});
        };
        hist(1, "LIQUIDACAO", "1", "B");
        hist(2, "JUROS", "2", "B");
        hist(3, "DESCONTO", "1", "D");
        hist(4, "ABATIMENTO", "1", "D");
        hist(5, "PARCIAL", "1", "B", "0");
        GravaLinha(b, QStringLiteral("Banco.DB"), {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "341"}, {"NOME", "BANCO ITAU"},
                                                   {"ABREV", "ITAU"}, {"INIARQREM", "CB"}, {"TipoLoteCtb", 9}});
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 123}, {"Sistema", "0"}, {"NOME", "SACADO UM"}});
        GravaLinha(b, QStringLiteral("Clifor.DB"),
                   {{"Filial", 1}, {"Cod_Clifor", 500}, {"Sistema", "0"}, {"NOME", "CONTRATANTE"}, {"Cod_Contab", 7001}});
        for (int banco : {341, 1, 41, 237, 748})
            for (int oc : {2, 6, 15})
                ocorrencia(banco, oc, oc == 2 ? "N" : "S");
        for (const char* t : {"BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "LctoCtbBaixa.DB"}) {
            Tabela x(b, QString::fromLatin1(t));
            ASSERT_TRUE(x.abre());
        }
    }
    void ocorrencia(int banco, int oc, const char* liquida, int histOcor = 1)
    {
        GravaLinha(*base, QStringLiteral("Ocorrenc.DB"),
                   {{"Cod_Banco", banco}, {"Cod_Ocorr", oc}, {"NOME_OCOR", "LIQUIDACAO"}, {"LIQ_AUTOM", liquida}, {"Hist_Ocor", histOcor},
                    {"Cod_Fluxoc", 11}, {"Hist_Juros", 2}, {"Cod_Fluxju", 12}, {"Hist_Desc", 3}, {"Cod_Fluxde", 13},
                    {"Hist_Abat", 4}, {"Cod_Fluxab", 14}});
    }
    void titulo(const QString& dup, double valor, const QDate& venc = QDate(2009, 3, 30), int codBanco = 5)
    {
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 123}, {"DUPLICATA", dup}, {"DATA_ENT", kEntrada},
                    {"VALOR", valor}, {"Saldo", valor}, {"DATA_VEN", venc}, {"TDoc_Cod", 1}, {"Cod_Banco", codBanco},
                    {"Contratant", 500}});
    }
    void TearDown() override { qunsetenv("XEVA_TESTE_CONTABILIDADE"); }
    bool roda(const QByteArray& bytes, const char* banco = "341", const QString& nome = QStringLiteral("CB2003.RET"),
              int codigoConta = 5)
    {
        OpcoesRetornoFomento o;
        o.conta.filial = 1;
        o.conta.codigo = codigoConta;
        o.conta.numero = QString::fromLatin1(banco);
        o.conta.abrev = QStringLiteral("ITAU");
        o.tipoLoteCtb = 9;
        o.contaBanco = 9001;
        o.contaJuros = 9002;
        o.nomeBase = QStringLiteral("CB20031");
        o.nomeArquivo = QStringLiteral("/tmp/") + nome;
        o.hoje = QDate(2009, 3, 25);
        resultado = {};
        return BaixaRetornoFomento(*base, bytes, o, &resultado);
    }
    // A keyed 341 detail of `dup` paying `pago` cents with `juros` of interest, credited 26/03/09.
    static QString pagamento(qint64 pago, qint64 juros, const char* oc = "06", qint64 desconto = 0, qint64 abat = 0,
                             const QString& dup = QStringLiteral("A-10"))
    {
        const QString d10 = dup.leftJustified(10);
        Linha d = detalhe400(oc);
        d.em(47, d10).em(117, d10);
        d.em(254, zeros(pago, 13)).em(267, zeros(juros, 13)).em(241, zeros(desconto, 13)).em(228, zeros(abat, 13));
        d.em(63, "00001234").em(296, "260309");
        return d.t;
    }
    // CNAB 400 with the header's file date (ddMMyy), 20/03/09 unless told.
    static QByteArray arquivo(const char* banco, const QStringList& detalhes, bool transito = false,
                              const QString& data = QStringLiteral("200309"))
    {
        Linha cab = de(cabecalho400(banco));
        cab.em(95, data);
        if (transito)
            cab.em(371, "TRANSITO");
        QStringList l{cab.t};
        l += detalhes;
        l << trailer400(int(l.size()) + 1);
        return retorno_teste::arquivo(l);
    }
    QStringList baixas(const QString& dup = QStringLiteral("A-10"))
    {
        Consulta q(*base, QStringLiteral("SELECT VALOR, Cod_Histo, Reduzido, Nro_Autent, PAGOVEND FROM BAIXADPL WHERE DUPLICATA = ? "
                                         "ORDER BY Num_Seq"),
                   {dup});
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1 h%2 f%3")
                     .arg(q.dinheiro(QStringLiteral("VALOR")).paraDouble(), 0, 'f', 2)
                     .arg(q.inteiro(QStringLiteral("Cod_Histo")))
                     .arg(q.inteiro(QStringLiteral("Reduzido")));
        return r;
    }
    // A second account, of bank 041.
    void contaBanrisul()
    {
        GravaLinha(*base, QStringLiteral("Banco.DB"), {{"Filial", 1}, {"Cod_Banco", 7}, {"NUMERO", "041"}, {"NOME", "BANRISUL"},
                                                       {"ABREV", "BANRISUL"}, {"INIARQREM", "BR"}, {"TipoLoteCtb", 9}});
    }
    // The batch in the accounting company's own database, for this desk and the helper desks.
    void usaEmpresaContabil()
    {
        inst.criaBase(QStringLiteral("CONTAB"));
        inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
        qputenv("XEVA_TESTE_CONTABILIDADE", "C:\\CONTAB");
    }
    // The titles and what settled them gone, for the next case; the entries stay.
    void esqueceTitulos()
    {
        for (const char* t : {"Duplicat", "BAIXADPL", "RetornoBaixado"})
            ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
    }
    // The accounting company's database when the session names one.
    BaseDados& baseDoLote()
    {
        BaseDados* b = inst.sessao.DiretorioContabilidade.isEmpty() ? nullptr : BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
        return b ? *b : *base;
    }
    QStringList lancamentos()
    {
        Consulta q(baseDoLote(),
                   QStringLiteral("SELECT Filial, Num_Lote, Tipo_Lote, Cod_Reduz, D_C, Vlr_Contab, Historico, Cheque FROM Loteictb "
                                  "ORDER BY Autoincremento"));
        EXPECT_TRUE(q.executa());
        QStringList l;
        while (q.proximo())
            l << QStringLiteral("%1/%2/%3 %4 %5 %6 %7|%8")
                     .arg(q.inteiro(QStringLiteral("Filial")))
                     .arg(q.inteiro(QStringLiteral("Num_Lote")))
                     .arg(q.inteiro(QStringLiteral("Tipo_Lote")))
                     .arg(q.inteiro(QStringLiteral("Cod_Reduz")))
                     .arg(q.texto(QStringLiteral("D_C")))
                     .arg(q.dinheiro(QStringLiteral("Vlr_Contab")).paraDouble(), 0, 'f', 2)
                     .arg(q.texto(QStringLiteral("Historico")).trimmed(), q.texto(QStringLiteral("Cheque")).trimmed());
        return l;
    }
    // Every column of every entry, its number included: what a reading that changes nothing keeps.
    QStringList lote()
    {
        Consulta q(baseDoLote(), QStringLiteral("SELECT * FROM Loteictb ORDER BY Filial, Num_Lote, Tipo_Lote, Autoincremento"));
        EXPECT_TRUE(q.executa());
        QStringList l;
        while (q.proximo()) {
            QStringList campos;
            for (int i = 0; i < q.registro().count(); ++i)
                campos << q.valor(i).toString();
            l << campos.join(QLatin1Char('|'));
        }
        return l;
    }
    // `n` titles P-1... of 100,00, and the file paying each in full.
    QByteArray titulosPagos(int n, const QString& prefixo = QStringLiteral("P-"))
    {
        QStringList detalhes;
        for (int i = 1; i <= n; ++i) {
            titulo(prefixo + QString::number(i), 100.00);
            detalhes << pagamento(10000, 0, "06", 0, 0, prefixo + QString::number(i));
        }
        return arquivo("341", detalhes);
    }
    // Each title's row and entry once, and the file's bank entry of their sum.
    void confereUmaVez(int n, const QString& prefixo = QStringLiteral("P-"))
    {
        QStringList esperado;
        for (int i = 1; i <= n; ++i) {
            const QString dup = prefixo + QString::number(i);
            EXPECT_EQ(baixas(dup), QStringList{QStringLiteral("100.00 h1 f11")}) << dup.toStdString();
            esperado << QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. %1 SACADO UM|").arg(dup);
        }
        esperado << QStringLiteral("3/20090320/9 9001 0 %1.00 ITAU - Movimento nesta data|CB20031").arg(n * 100);
        esperado.sort();
        EXPECT_EQ(lancamentosOrdenados(), esperado);
    }
    // A run of the file at `caminho` in another process, killed once its first batch is
    // committed and its second title under way.
    void mataNoSegundoTitulo(const QString& caminho)
    {
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("retornofomento"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), caminho,
                                           QStringLiteral("2")},
                                   &relato))
            << relato;
        MataFilho(filho);
    }
    QString gravaArquivo(const QByteArray& bytes, const QString& nome = QStringLiteral("CB2003.RET"))
    {
        const QString caminho = inst.dir() + QLatin1Char('/') + nome;
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    QStringList lancamentosOrdenados()
    {
        QStringList l = lancamentos();
        l.sort();
        return l;
    }
    Dinheiro saldo(const QString& dup = QStringLiteral("A-10"))
    {
        return Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = ?"), {dup}));
    }
    int conta(const QString& sql) { return Consulta::escalar(*base, sql).toInt(); }
    // Every file read so far: its bank entry is what the rows its register names still settle
    // (the queue to the accounting company's database applied first).
    void confereBancos(const std::string& quando)
    {
        SCOPED_TRACE(quando);
        AplicaLotesPendentes(*base);
        Consulta origens(*base, QStringLiteral("SELECT DISTINCT Origem FROM RetornoBaixado WHERE Origem IS NOT NULL"));
        ASSERT_TRUE(origens.executa());
        int arquivos = 0;
        while (origens.proximo()) {
            const QString origem = origens.texto(QStringLiteral("Origem"));
            const Dinheiro linhas = Dinheiro::deVariant(Consulta::escalar(
                *base,
                QStringLiteral("SELECT SUM(b.VALOR) FROM RetornoBaixado r JOIN BAIXADPL b ON b.Filial = r.Filial "
                               "AND b.SISTEMA = r.Sistema AND b.Cod_Clifor = r.Cod_Clifor AND b.DUPLICATA = r.Duplicata "
                               "AND b.DATA_ENT = r.Data_Ent AND b.Num_Seq BETWEEN r.Seq_Ini AND r.Seq_Fim "
                               "WHERE r.Origem = ? AND b.Cod_Contab <> 0"),
                {origem}));
            const Dinheiro banco = Dinheiro::deVariant(Consulta::escalar(
                baseDoLote(),
                QStringLiteral("SELECT SUM(i.Vlr_Contab) FROM LctoCtbBaixa r JOIN Loteictb i ON i.Filial = r.Filial "
                               "AND i.Num_Lote = r.Num_Lote AND i.Tipo_Lote = r.Tipo_Lote AND i.Autoincremento = r.Autoincremento "
                               "WHERE r.Origem = ?"),
                {origem}));
            EXPECT_EQ(banco, linhas) << "lançamento do banco de " << origem.toStdString() << ": " << banco.paraDouble()
                                     << ", baixas " << linhas.paraDouble();
            ++arquivos;
        }
        EXPECT_GT(arquivos, 0);
    }
    // The helper desk's factoring return of the file at `caminho` on account `conta`, of bank 041.
    QStringList retornoBanrisul(const QString& caminho, const char* pausa, int conta, const QString& inicio = QStringLiteral("-"))
    {
        return {QStringLiteral("retornofomento"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), caminho,
                QString::fromLatin1(pausa), inicio, QStringLiteral("041"), QString::number(conta)};
    }
    // The helper desk's run ended well, its output read so far in `saida`.
    static void esperaFim(QProcess& filho, const QByteArray& saida)
    {
        filho.waitForFinished(30000);
        ASSERT_EQ(filho.state(), QProcess::NotRunning);
        EXPECT_TRUE(saida.contains("fim")) << saida.toStdString();
        EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
    }
    // PostgreSQL: until a session of this test's database waits for a lock another one holds, or
    // `filho` ends. SQLite: the helper's writes wait for the write lock, with nothing to see.
    bool esperaBloqueio(QProcess& filho)
    {
        if (GetParam() != TipoBase::PostgreSQL)
            return true;
        QDeadlineTimer prazo(30000);
        while (filho.state() == QProcess::Running && !prazo.hasExpired()) {
            if (conta(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                     "AND wait_event_type = 'Lock'"))
                > 0)
                return true;
            filho.waitForFinished(10);
        }
        return false;
    }
    QStringList mensagens() { return LidoNaExecucao(inst.dialogos); }
    ResultadoRetornoFomento resultado;
    using EmpresaTeste::inst;
};

TEST_P(RetornoFomento, LiquidacaoComJurosNoContratanteEReleituraIgual)
{
    titulo(QStringLiteral("A-10"), 100.00);
    const QByteArray arq = arquivo("341", {pagamento(10500, 500)});
    ASSERT_TRUE(roda(arq));
    // 341 pays paid − interest; the interest row follows.
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("100.00 h1 f11"), QStringLiteral("5.00 h2 f12")}));
    EXPECT_EQ(saldo(), Dinheiro());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Nro_Autent = 20090320 AND PAGOVEND = 'ANA' AND Cod_Contab = 9001")), 2);
    const QStringList esperado{QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. A-10 SACADO UM|"),
                               QStringLiteral("3/20090320/9 9002 1 5.00 Juros Dp. Nr. A-10 SACADO UM|"),
                               QStringLiteral("3/20090320/9 9001 0 105.00 ITAU - Movimento nesta data|CB20031")};
    EXPECT_EQ(lancamentos(), esperado);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Dt_Movim FROM LOTECTB WHERE Filial = 3")).toDate(), QDate(2009, 3, 20));
    EXPECT_EQ(mensagens().last(), QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 105,00\nNão baixados: 0"));
    // The same file again: listed as settled, its entries rebuilt, nothing settled twice.
    ASSERT_TRUE(roda(arq));
    EXPECT_EQ(baixas().size(), 2);
    EXPECT_EQ(lancamentos(), esperado);
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Duplicatas já baixadas: A-10")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 1);
}

TEST_P(RetornoFomento, PagamentoParcialLidoDuasVezesBaixaUmaVez)
{
    titulo(QStringLiteral("A-10"), 100.00);
    const QByteArray arq = arquivo("341", {pagamento(6000, 0)});
    ASSERT_TRUE(roda(arq));
    EXPECT_EQ(saldo(), Dinheiro::deCentavos(4000));
    const QStringList lotes = lancamentos();
    ASSERT_TRUE(roda(arq));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("60.00 h1 f11")});
    EXPECT_EQ(saldo(), Dinheiro::deCentavos(4000));
    EXPECT_EQ(lancamentos(), lotes);
    EXPECT_EQ(resultado.jaBaixados, 1);
}

// A partial payment is known when its file is read again, in the file's order or another:
// Caixa's registered by an earlier version under the number as it was read at 38-55, and a
// detail without a date under its own key, a date no bank writes.
TEST_P(RetornoFomento, ReleituraReconheceORegistroDeVersaoAnterior)
{
    ocorrencia(104, 6, "S");
    Linha cab240 = de(cabecalho240("104"));
    cab240.em(144, "20032009");
    const QString parcial240 = de(segmentoU()).em(78, zeros(4000, 15)).em(48, zeros(0, 15)).em(18, zeros(0, 15)).t;
    const QByteArray caixa = retorno_teste::arquivo({cab240.t, segmentoTCaixa(), parcial240, trailer240(4)});
    const QString semData = de(pagamento(4000, 0)).em(111, "000000").t;
    const QString b20 = pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"));
    const QString c30 = de(pagamento(10000, 0, "06", 0, 0, QStringLiteral("C-30"))).em(111, "210309").t;
    const QByteArray naOrdem = arquivo("341", {b20, semData, c30});
    const QByteArray outraOrdem = arquivo("341", {c30, semData, b20});
    const struct {
        const char* nome;
        const char* banco;
        QByteArray primeira, releitura;
        const char* coluna;  // of A-10's register row, as the earlier version wrote it; null: as this one does
        QVariant antes;
    } casos[] = {
        {"Caixa, número lido em 38-55", "104", caixa, caixa, "Nosso_Num", QStringLiteral("2400000001113699")},
        {"sem data, na mesma ordem", "341", naOrdem, naOrdem, nullptr, {}},
        {"sem data, em outra ordem", "341", naOrdem, outraOrdem, nullptr, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* dup : {"A-10", "B-20", "C-30"})
            titulo(QString::fromLatin1(dup), 100.00);
        ASSERT_TRUE(roda(c.primeira, c.banco, QStringLiteral("A.RET")));
        ASSERT_EQ(saldo(), Dinheiro::deCentavos(6000));
        if (c.coluna)
            ASSERT_TRUE(base->executa(QStringLiteral("UPDATE RetornoBaixado SET %1 = ? WHERE Duplicata = 'A-10'")
                                          .arg(QString::fromLatin1(c.coluna)),
                                      {c.antes}));
        ASSERT_TRUE(roda(c.releitura, c.banco, QStringLiteral("B.RET")));
        EXPECT_EQ(resultado.baixados, 0);
        EXPECT_EQ(baixas(), QStringList{QStringLiteral("40.00 h1 f11")});
        EXPECT_EQ(saldo(), Dinheiro::deCentavos(6000));
        for (const char* t : {"Duplicat", "BAIXADPL", "RetornoBaixado", "Loteictb", "LctoCtbBaixa"})
            ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
    }
}

// A title's second payment, sent without a date in a later file that also carries the first
// payment's date on another title, is a payment of its own: it settles, and only its own
// reading again is known as settled.
TEST_P(RetornoFomento, SegundoPagamentoSemDataNaoSeConfundeComOPrimeiro)
{
    for (const char* dup : {"T-1", "T-2", "T-3"})
        titulo(QString::fromLatin1(dup), 100.00);
    ASSERT_TRUE(roda(arquivo("341", {pagamento(5000, 0, "06", 0, 0, QStringLiteral("T-1"))}), "341", QStringLiteral("F1.RET")));
    ASSERT_EQ(saldo(QStringLiteral("T-1")), Dinheiro::deCentavos(5000));
    const QByteArray f2 = arquivo("341", {pagamento(10000, 0, "06", 0, 0, QStringLiteral("T-2")),
                                          de(pagamento(5000, 0, "06", 0, 0, QStringLiteral("T-1"))).em(111, "000000").t,
                                          de(pagamento(10000, 0, "06", 0, 0, QStringLiteral("T-3"))).em(111, "230309").t});
    ASSERT_TRUE(roda(f2, "341", QStringLiteral("F2.RET")));
    EXPECT_EQ(resultado.baixados, 3);
    EXPECT_FALSE(mensagens().contains(QStringLiteral("Duplicatas já baixadas: T-1")));
    const QStringList duasVezes{QStringLiteral("50.00 h1 f11"), QStringLiteral("50.00 h1 f11")};
    EXPECT_EQ(baixas(QStringLiteral("T-1")), duasVezes);
    EXPECT_EQ(saldo(QStringLiteral("T-1")), Dinheiro());
    confereBancos("F2");
    const QStringList entradas = lote();
    ASSERT_TRUE(roda(f2, "341", QStringLiteral("F2.RET")));
    EXPECT_EQ(resultado.baixados, 0);
    EXPECT_EQ(resultado.jaBaixados, 3);
    EXPECT_EQ(baixas(QStringLiteral("T-1")), duasVezes);
    EXPECT_EQ(saldo(QStringLiteral("T-1")), Dinheiro());
    EXPECT_EQ(lote(), entradas);
}

// A detail without a date before any dated detail has none to take: it is left without
// settlement, its line named in the report, and not registered, so the file corrected settles
// it. A detail without a date after a dated one takes that one's date; an "02" needs none.
TEST_P(RetornoFomento, DetalheSemDataAntesDeQualquerDataFicaSemBaixa)
{
    for (const char* dup : {"A-10", "B-20", "C-30"})
        titulo(QString::fromLatin1(dup), 100.00);
    const QString registro = de(pagamento(0, 0, "02", 0, 0, QStringLiteral("C-30"))).em(111, "000000").em(63, "00009999").t;
    const QString semData = de(pagamento(4000, 0)).em(111, "000000").t;
    const QString b20 = pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"));
    const QString c30 = de(pagamento(5000, 0, "06", 0, 0, QStringLiteral("C-30"))).em(111, "      ").t;
    ASSERT_TRUE(roda(arquivo("341", {registro, semData, b20, c30})));
    EXPECT_TRUE(baixas().isEmpty());
    EXPECT_EQ(saldo(), Dinheiro::deCentavos(10000));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado WHERE Duplicata = 'A-10'")), 0);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("relatorio"))
                    .contains(QStringLiteral("Linha 3 - nosso número 00001234: Pagamento sem data da ocorrência e sem "
                                             "registro com data antes dele, deixado sem baixa: A-10")))
        << inst.dialogos.textos(QStringLiteral("relatorio")).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DATA_PAG IS NULL")), 0);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT DATA_PAG FROM BAIXADPL WHERE DUPLICATA = 'C-30'")).toDate(),
              QDate(2009, 3, 20));
    EXPECT_EQ(baixas(QStringLiteral("C-30")), QStringList{QStringLiteral("50.00 h1 f11")});
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NUM_REGIST FROM Duplicat WHERE DUPLICATA = 'C-30'")).toString(),
              QStringLiteral("00009999"));
    // The file corrected: that detail settles, nothing else again.
    ASSERT_TRUE(roda(arquivo("341", {registro, de(semData).em(111, "200309").t, b20, c30}), "341", QStringLiteral("CORRIGIDO.RET")));
    EXPECT_EQ(resultado.baixados, 1);
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("40.00 h1 f11")});
    EXPECT_EQ(baixas(QStringLiteral("C-30")), QStringList{QStringLiteral("50.00 h1 f11")});
}

// Rows by the balance: interest always, discount and abatement only while something is open.
TEST_P(RetornoFomento, LinhasPeloSaldo)
{
    struct Caso {
        qint64 pago, juros, desconto, abat;
        QStringList linhas;
        qint64 saldo;
    };
    const Caso casos[] = {
        {10500, 500, 0, 0, {"100.00 h1 f11", "5.00 h2 f12"}, 0},
        {12000, 500, 300, 0, {"115.00 h1 f11", "5.00 h2 f12"}, -1500},  // overpaid: no discount, negative balance
        {8500, 0, 1000, 500, {"85.00 h1 f11", "10.00 h3 f13", "5.00 h4 f14"}, 0},
        {9500, 0, 1000, 500, {"95.00 h1 f11", "10.00 h3 f13"}, -500},
    };
    int i = 0;
    for (const Caso& c : casos) {
        const QString dup = QStringLiteral("C-%1").arg(++i);
        titulo(dup, 100.00);
        ASSERT_TRUE(roda(arquivo("341", {pagamento(c.pago, c.juros, "06", c.desconto, c.abat, dup)}), "341",
                         QStringLiteral("F%1.RET").arg(i)));
        EXPECT_EQ(baixas(dup), c.linhas) << i;
        EXPECT_EQ(saldo(dup), Dinheiro::deCentavos(c.saldo)) << i;
    }
}

TEST_P(RetornoFomento, RegistroOcorrenciasIgnoradasEMensagens)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("P-1"), 50.00);
    ASSERT_TRUE(roda(arquivo("341", {pagamento(5000, 0, "06", 0, 0, QStringLiteral("P-1"))})));
    // "02" stores the bank's number, also on a paid title; Liq_Autom "N" settles nothing.
    ocorrencia(341, 9, "N");
    ASSERT_TRUE(roda(arquivo("341", {pagamento(0, 0, "02", 0, 0, QStringLiteral("P-1")), pagamento(10000, 0, "09"),
                                     pagamento(10000, 0, "77"), [] {
                                         Linha d = de(pagamento(10000, 0));
                                         d.em(41, "000999");
                                         return d.t;
                                     }()}),
                     "341", QStringLiteral("X.RET")));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NUM_REGIST FROM Duplicat WHERE DUPLICATA = 'P-1'")).toString(),
              QStringLiteral("00001234"));
    EXPECT_TRUE(baixas().isEmpty());
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Ocorrencia nao cadastrada 77")));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Duplicata nao cadastrada 999 - A-10")));
    // Bradesco's "28" is skipped before the occurrence table: no message of its own, a line of
    // the report.
    inst.dialogos.registro.clear();
    ASSERT_TRUE(roda(arquivo("237", {pagamento(10000, 0, "28")}), "237", QStringLiteral("B.RET")));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("ocorrência 28 do banco 237, que a baixa não lê"),
                                        QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 0\nNão baixados: 1 (recusados: 0; ignorados: 1)")}));
    EXPECT_TRUE(baixas().isEmpty());
}

TEST_P(RetornoFomento, Tipo7DoBrasilAVistaESicrediPelaChave)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("S-1"), 100.00, QDate(2009, 3, 30), 5);
    // Type 7 without key: customer 39-44, due date 147-152; bank 001 pays paid − interest.
    Linha sete(400, QLatin1Char('0'));
    sete.em(1, "7").em(39, "000123").em(45, "            ").em(109, "06").em(111, "200309").em(117, "A-10      ").em(147, "300309");
    sete.em(254, zeros(10200, 13)).em(267, zeros(200, 13)).em(64, "000000009999").em(176, "230309");
    Linha vista = sete;
    vista.em(117, "A-11      ").em(147, "888888");
    // Neither key nor customer: a boleto of another system, listed while the rest settles.
    Linha alheio = sete;
    alheio.em(39, "      ").em(64, "76543210000000009");
    ASSERT_TRUE(roda(arquivo("001", {sete.t, vista.t, alheio.t}), "001"));
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("100.00 h1 f11"), QStringLiteral("2.00 h2 f12")}));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("duplicata apresentacao/a vista: A-11")));
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Registro sem chave nem cliente, não é deste sistema: linha 4, nosso número 76543210000000009")));
    // Sicredi's keyed record: found by number and the due date it carries.
    Linha sic = de(pagamento(10000, 0, "06", 0, 0, QStringLiteral("S-1")));
    sic.em(147, "300309");
    ASSERT_TRUE(roda(arquivo("748", {sic.t}), "748", QStringLiteral("S.RET")));
    EXPECT_EQ(baixas(QStringLiteral("S-1")), QStringList{QStringLiteral("100.00 h1 f11")});
}

TEST_P(RetornoFomento, Cnab240SegmentoUSoComTAceito)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    Linha cab = de(cabecalho240("341"));
    cab.em(144, "20032009");
    Linha tRecusado = de(segmentoT());
    tRecusado.em(106, " ").em(115, "B-20      ");
    QStringList l{cab.t, segmentoT(), segmentoU(), tRecusado.t, segmentoU()};
    l << trailer240(int(l.size()) + 1);
    ASSERT_TRUE(roda(retorno_teste::arquivo(l)));
    // U: paid 100.00 (341 as read), interest 2.50, abatement 15.00 left out once the balance is 0.
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("100.00 h1 f11"), QStringLiteral("2.50 h2 f12")}));
    EXPECT_TRUE(baixas(QStringLiteral("B-20")).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Lote = 20090320")), 3);
}

// A blank credit date is the payment date; a zeroed one leaves the payment out, with a line that
// says so (bank 001 takes the payment date then too).
TEST_P(RetornoFomento, Cnab240DataDeCreditoEmBrancoOuZerada)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    Linha tB = de(segmentoT());
    tB.em(115, "B-20      ");
    Linha branco = de(segmentoU());
    branco.em(48, zeros(0, 15)).em(146, "        ");
    Linha zerado = branco;
    zerado.em(146, "00000000");
    for (const char* banco : {"341", "001"}) {
        Linha cab = de(cabecalho240(banco));
        cab.em(144, "20032009");
        QStringList l{cab.t, segmentoT(), branco.t, tB.t, zerado.t};
        l << trailer240(int(l.size()) + 1);
        ASSERT_TRUE(roda(retorno_teste::arquivo(l), banco, QString::fromLatin1(banco) + QStringLiteral(".RET"))) << banco;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'A-10' AND Cod_Histo = 1 AND VALOR = 100")), 1);
    EXPECT_EQ(mensagens().filter(QStringLiteral("Pagamento sem data de crédito, deixado sem baixa: B-20")).size(), 1);
    // Bank 001 pays paid − interest.
    EXPECT_EQ(baixas(QStringLiteral("B-20")), (QStringList{QStringLiteral("97.50 h1 f11"), QStringLiteral("2.50 h2 f12")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DATA_CON = DATA_PAG")), 4);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT MIN(DATA_CON) FROM BAIXADPL")).toDate(), QDate(2009, 3, 20));
}

// An accepted T arms every U that follows it until the next T.
TEST_P(RetornoFomento, Cnab240TArmaTodosOsUAteOProximoT)
{
    titulo(QStringLiteral("A-10"), 100.00);
    Linha cab = de(cabecalho240("341"));
    cab.em(144, "20032009");
    const auto u = [](qint64 pago, const char* data) {
        Linha l(240, QLatin1Char('0'));
        l.em(8, "3").em(14, "U").em(78, zeros(pago, 15)).em(138, data).em(146, data);
        return l.t;
    };
    QStringList l{cab.t, segmentoT(), u(6000, "20032009"), u(3000, "23032009")};
    l << trailer240(int(l.size()) + 1);
    ASSERT_TRUE(roda(retorno_teste::arquivo(l)));
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("60.00 h1 f11"), QStringLiteral("30.00 h1 f11")}));
    EXPECT_EQ(saldo(), Dinheiro::deCentavos(1000));
}

TEST_P(RetornoFomento, ArquivoRuimNaoGravaNada)
{
    titulo(QStringLiteral("A-10"), 100.00);
    QString ruim = pagamento(10000, 0);
    ruim[258] = QLatin1Char('X');
    const QByteArray bom = arquivo("341", {pagamento(10000, 0)});
    QByteArray curto = bom;
    curto.remove(399, 1);
    QByteArray cortado = bom.left(802) + "\r\n" + bom.mid(802);  // an empty line before the trailer
    // A byte slipped in at column 250: read shifted, 10,00 paid, credited 02/10/2003.
    const QString longa = pagamento(10000, 0).replace(295, 6, QStringLiteral("210309")).insert(249, QLatin1Char('0'));
    struct Caso {
        QByteArray arq;
        const char* trecho;
    };
    const Caso casos[] = {{arquivo("341", {pagamento(10000, 0), ruim}), "linha 3"},
                          {curto, "primeira linha tem 399"},
                          {cortado, "linha 3 em branco"},
                          {arquivo("237", {pagamento(10000, 0)}), "banco 237"},
                          {arquivo("341", {longa}), "linha 2 com 401 caracteres"}};
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        EXPECT_FALSE(roda(c.arq));
        const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
        ASSERT_EQ(erros.size(), 1) << c.trecho;
        EXPECT_TRUE(erros.first().contains(QString::fromLatin1(c.trecho))) << erros.first().toStdString();
        EXPECT_TRUE(baixas().isEmpty());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    }
    // Without both accounts the run does not start.
    OpcoesRetornoFomento o;
    o.contaBanco = 9001;
    EXPECT_FALSE(BaixaRetornoFomento(*base, bom, o));
    EXPECT_TRUE(baixas().isEmpty());
}

TEST_P(RetornoFomento, TransitoBaixaSemLote)
{
    titulo(QStringLiteral("A-10"), 100.00);
    ASSERT_TRUE(roda(arquivo("341", {pagamento(10000, 0)}, true)));
    EXPECT_EQ(baixas().size(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 0);
}

TEST_P(RetornoFomento, DoisArquivosDoMesmoDiaGuardamOsDoisLancamentos)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    ASSERT_TRUE(roda(arquivo("341", {pagamento(10000, 0)}), "341", QStringLiteral("UM.RET")));
    const QByteArray dois = arquivo("341", {pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))});
    ASSERT_TRUE(roda(dois, "341", QStringLiteral("DOIS.RET")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Lote = 20090320")), 4);
    ASSERT_TRUE(roda(dois, "341", QStringLiteral("DOIS.RET")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Num_Lote = 20090320")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 1);
}

// A payment settled by an earlier file books nothing again, whatever the file is called; a file
// read again under its own name ends as after its first reading, each detail with its own rows.
TEST_P(RetornoFomento, PagamentoDeOutroArquivoNaoLancaDeNovo)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    const QByteArray um = arquivo("341", {pagamento(6000, 0)});
    const QByteArray dois = arquivo("341", {pagamento(4000, 0), pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))});
    ASSERT_TRUE(roda(um, "341", QStringLiteral("UM.RET")));
    ASSERT_TRUE(roda(dois, "341", QStringLiteral("DOIS.RET")));
    const QStringList esperado = lancamentosOrdenados();
    ASSERT_EQ(esperado, (QStringList{QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. B-20 SACADO UM|"),
                                     QStringLiteral("3/20090320/9 7001 1 40.00 Baixa Dp. Nr. A-10 SACADO UM|"),
                                     QStringLiteral("3/20090320/9 7001 1 60.00 Baixa Dp. Nr. A-10 SACADO UM|"),
                                     QStringLiteral("3/20090320/9 9001 0 140.00 ITAU - Movimento nesta data|CB20031"),
                                     QStringLiteral("3/20090320/9 9001 0 60.00 ITAU - Movimento nesta data|CB20031")}));
    struct Caso {
        const char* nome;
        QByteArray arq;
    };
    const Caso casos[] = {{"UM-COPIA.RET", um}, {"UM-COPIA.RET", um}, {"UM.RET", um},
                          {"DOIS.RET", dois}, {"DOIS.RET", dois}, {"DOIS-COPIA.RET", dois}};
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        ASSERT_TRUE(roda(c.arq, "341", QString::fromLatin1(c.nome))) << c.nome;
        EXPECT_EQ(lancamentosOrdenados(), esperado) << c.nome;
        EXPECT_EQ(baixas(), (QStringList{QStringLiteral("60.00 h1 f11"), QStringLiteral("40.00 h1 f11")})) << c.nome;
        EXPECT_EQ(baixas(QStringLiteral("B-20")).size(), 1) << c.nome;
        EXPECT_EQ(resultado.baixados, 0) << c.nome;
        EXPECT_EQ(mensagens().filter(QStringLiteral("Duplicatas já baixadas: A-10")).size(), 1) << c.nome;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LOTECTB")), 1);
}

// The file's bank entry would leave the range an amount holds (an earlier reading booked a
// settlement as large as one holds): the run stops with the message before it writes anything,
// and the entry the earlier reading wrote stays.
TEST_P(RetornoFomento, TotalForaDoLimiteParaSemGravar)
{
    titulo(QStringLiteral("A-10"), 100.00);
    const QByteArray arq = arquivo("341", {pagamento(10000, 0), pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))});
    ASSERT_TRUE(roda(arq));
    Consulta grande(*base, QStringLiteral("UPDATE BAIXADPL SET VALOR = 922337203685477 WHERE DUPLICATA = 'A-10'"));
    ASSERT_TRUE(grande.executa());
    const QStringList antes = lote();
    titulo(QStringLiteral("B-20"), 100.00);
    inst.dialogos.registro.clear();
    EXPECT_FALSE(roda(arq));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{MensagemValorForaDoLimite});
    EXPECT_TRUE(baixas(QStringLiteral("B-20")).isEmpty());
    EXPECT_EQ(saldo(QStringLiteral("B-20")), Dinheiro::deCentavos(10000));
    EXPECT_EQ(lote(), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado WHERE Duplicata = 'B-20'")), 0);
}

// A contratante without an accounting code, whether its registry row lacks the code or is
// missing, is named; its entries go on the sacado's code.
TEST_P(RetornoFomento, ContratanteSemCodigoContabil)
{
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 501}, {"Sistema", "0"}, {"NOME", "SEM CONTA"}});
    int i = 0;
    for (int contratante : {501, 502}) {
        const QString dup = QStringLiteral("K-%1").arg(++i);
        titulo(dup, 100.00);
        Consulta u(*base, QStringLiteral("UPDATE Duplicat SET Contratant = ? WHERE DUPLICATA = ?"), {contratante, dup});
        ASSERT_TRUE(u.executa());
        ASSERT_TRUE(roda(arquivo("341", {pagamento(10000, 0, "06", 0, 0, dup)}), "341", dup + QStringLiteral(".RET")));
        EXPECT_TRUE(mensagens().contains(QStringLiteral("Contratante: %1 = Não possui código contábil.").arg(contratante)))
            << contratante;
        EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Cod_Reduz FROM Loteictb WHERE Documento = ? AND D_C = '1'"), {dup})
                      .toInt(),
                  123)
            << contratante;
    }
}

// The bank entry's month is the credit date of the last detail read, found or not.
TEST_P(RetornoFomento, MesDoLancamentoDoBancoPeloUltimoDetalheLido)
{
    titulo(QStringLiteral("A-10"), 100.00);
    Linha outro = de(pagamento(10000, 0, "06", 0, 0, QStringLiteral("Z-99")));
    outro.em(296, "020409");
    ASSERT_TRUE(roda(arquivo("341", {pagamento(10000, 0), outro.t})));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Duplicata nao cadastrada 123 - Z-99")));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Ano_Mes FROM Loteictb WHERE Cod_Reduz = 9001")).toString().trimmed(),
              QStringLiteral("200904"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Ano_Mes FROM Loteictb WHERE Cod_Reduz = 7001")).toString().trimmed(),
              QStringLiteral("200903"));
}

// An earlier file's rows of the title go with their entries and their share of that file's bank
// entry: each file's bank entry is what its rows still settle, and reading either file again
// changes nothing. The same with the batch in the accounting company's own database.
TEST_P(RetornoFomento, Banrisul15RefazAsBaixasELancamentos)
{
    for (const bool outraEmpresa : {false, true}) {
        SCOPED_TRACE(outraEmpresa ? "outra empresa" : "mesma base");
        if (outraEmpresa)
            usaEmpresaContabil();
        titulo(QStringLiteral("A-10"), 100.00);
        titulo(QStringLiteral("B-20"), 50.00);
        const QByteArray a = arquivo("041", {pagamento(10000, 0), pagamento(5000, 0, "06", 0, 0, QStringLiteral("B-20"))});
        const QByteArray b = arquivo("041", {pagamento(9000, 0, "15")});
        ASSERT_TRUE(roda(a, "041", QStringLiteral("A.RET")));
        ASSERT_TRUE(roda(b, "041", QStringLiteral("B.RET")));
        EXPECT_EQ(baixas(), QStringList{QStringLiteral("90.00 h1 f11")});
        EXPECT_EQ(saldo(), Dinheiro::deCentavos(1000));
        const QStringList esperado{QStringLiteral("3/20090320/9 7001 1 50.00 Baixa Dp. Nr. B-20 SACADO UM|"),
                                   QStringLiteral("3/20090320/9 7001 1 90.00 Baixa Dp. Nr. A-10 SACADO UM|"),
                                   QStringLiteral("3/20090320/9 9001 0 50.00 ITAU - Movimento nesta data|CB20031"),
                                   QStringLiteral("3/20090320/9 9001 0 90.00 ITAU - Movimento nesta data|CB20031")};
        EXPECT_EQ(lancamentosOrdenados(), esperado);
        const QStringList antes = lote();
        for (const QByteArray& arq : {a, b, a}) {
            ASSERT_TRUE(roda(arq, "041", QStringLiteral("C.RET")));
            EXPECT_EQ(resultado.baixados, 0);
            EXPECT_EQ(lote(), antes);
            EXPECT_EQ(baixas(), QStringList{QStringLiteral("90.00 h1 f11")});
        }
        // The other title settled again: the earlier file's bank entry goes with its last row.
        ASSERT_TRUE(roda(arquivo("041", {pagamento(5000, 0, "15", 0, 0, QStringLiteral("B-20"))}), "041", QStringLiteral("D.RET")));
        EXPECT_EQ(lancamentosOrdenados(), esperado);
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
        ASSERT_NO_FATAL_FAILURE(esqueceTitulos());
    }
}

// A 041/15 re-settlement in a file read "TRANSITO": the earlier file's row goes with its entry,
// and that file's bank entry becomes what its rows still settle; the TRANSITO file books nothing
// of its own, nor does a later file re-settling one of its titles give it an entry. Reading any
// of them again changes nothing.
TEST_P(RetornoFomento, Banrisul15EmArquivoTransito)
{
    for (const bool outraEmpresa : {false, true}) {
        SCOPED_TRACE(outraEmpresa ? "outra empresa" : "mesma base");
        if (outraEmpresa)
            usaEmpresaContabil();
        for (const char* dup : {"T-1", "T-2", "T-3"})
            titulo(QString::fromLatin1(dup), 100.00);
        const auto paga = [](qint64 valor, const char* oc, const char* dup) {
            return pagamento(valor, 0, oc, 0, 0, QString::fromLatin1(dup));
        };
        const QByteArray a = arquivo("041", {paga(10000, "06", "T-1"), paga(10000, "06", "T-2")});
        const QByteArray b = arquivo("041", {paga(9000, "15", "T-1"), paga(10000, "06", "T-3")}, true);
        const QByteArray c = arquivo("041", {paga(8000, "15", "T-3")});
        ASSERT_TRUE(roda(a, "041", QStringLiteral("A.RET")));
        ASSERT_TRUE(roda(b, "041", QStringLiteral("B.RET")));
        EXPECT_EQ(baixas(QStringLiteral("T-1")), QStringList{QStringLiteral("90.00 h1 f11")});
        QStringList esperado{QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-2 SACADO UM|"),
                             QStringLiteral("3/20090320/9 9001 0 100.00 ITAU - Movimento nesta data|CB20031")};
        EXPECT_EQ(lancamentosOrdenados(), esperado);
        ASSERT_TRUE(roda(c, "041", QStringLiteral("C.RET")));
        EXPECT_EQ(baixas(QStringLiteral("T-3")), QStringList{QStringLiteral("80.00 h1 f11")});
        esperado << QStringLiteral("3/20090320/9 7001 1 80.00 Baixa Dp. Nr. T-3 SACADO UM|")
                 << QStringLiteral("3/20090320/9 9001 0 80.00 ITAU - Movimento nesta data|CB20031");
        esperado.sort();
        EXPECT_EQ(lancamentosOrdenados(), esperado);
        const QStringList antes = lote();
        for (const QByteArray& arq : {a, b, c}) {
            ASSERT_TRUE(roda(arq, "041", QStringLiteral("D.RET")));
            EXPECT_EQ(resultado.baixados, 0);
            EXPECT_EQ(lote(), antes);
        }
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
        ASSERT_NO_FATAL_FAILURE(esqueceTitulos());
    }
}

// A run on another account re-settles a title of a file whose run is under way, between two of
// that run's batches: at every commit each file's bank entry is what its rows still settle.
TEST_P(RetornoFomento, Banrisul15DeOutraContaEntreLotesDoOutroArquivo)
{
    contaBanrisul();
    for (const bool outraEmpresa : {false, true}) {
        SCOPED_TRACE(outraEmpresa ? "outra empresa" : "mesma base");
        if (outraEmpresa)
            usaEmpresaContabil();
        QStringList detalhes;
        for (int i = 1; i <= 4; ++i) {
            titulo(QStringLiteral("T-%1").arg(i), 100.00);
            detalhes << pagamento(10000, 0, "06", 0, 0, QStringLiteral("T-%1").arg(i));
        }
        const QString caminho = gravaArquivo(arquivo("041", detalhes), QStringLiteral("A.RET"));
        QProcess a;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(a, retornoBanrisul(caminho, "lotes", 5), &relato)) << relato;
        int commits = 0;
        QByteArray saida;
        do {
            ++commits;
            ASSERT_NO_FATAL_FAILURE(confereBancos("depois do commit " + std::to_string(commits) + " de A"));
            if (commits == 1) {
                ASSERT_TRUE(roda(arquivo("041", {pagamento(9000, 0, "15", 0, 0, QStringLiteral("T-1"))}), "041",
                                 QStringLiteral("B.RET"), 7));
                EXPECT_EQ(baixas(QStringLiteral("T-1")), QStringList{QStringLiteral("90.00 h1 f11")});
                ASSERT_NO_FATAL_FAILURE(confereBancos("depois de B"));
            }
            a.write("\n");
            saida = EsperaSaida(a, "pausa");
        } while (saida.contains("pausa"));
        ASSERT_NO_FATAL_FAILURE(esperaFim(a, saida));
        ASSERT_NO_FATAL_FAILURE(confereBancos("no fim"));
        EXPECT_EQ(lancamentosOrdenados(),
                  (QStringList{QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-2 SACADO UM|"),
                               QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-3 SACADO UM|"),
                               QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-4 SACADO UM|"),
                               QStringLiteral("3/20090320/9 7001 1 90.00 Baixa Dp. Nr. T-1 SACADO UM|"),
                               QStringLiteral("3/20090320/9 9001 0 300.00 ITAU - Movimento nesta data|CB20031"),
                               QStringLiteral("3/20090320/9 9001 0 90.00 ITAU - Movimento nesta data|CB20031")}));
        ASSERT_NO_FATAL_FAILURE(esqueceTitulos());
    }
}

// The same while the earlier file's batch has written its bank entry and not committed: the
// re-settling desk waits for that commit, then sets the entry from what the file's rows settle,
// that batch's rows included.
TEST_P(RetornoFomento, Banrisul15DeOutraContaDuranteOLoteDoOutroArquivo)
{
    contaBanrisul();
    for (const bool outraEmpresa : {false, true}) {
        SCOPED_TRACE(outraEmpresa ? "outra empresa" : "mesma base");
        if (outraEmpresa)
            usaEmpresaContabil();
        titulo(QStringLiteral("T-1"), 100.00);
        titulo(QStringLiteral("T-2"), 100.00);
        const QByteArray arqA = arquivo("041", {pagamento(10000, 0, "06", 0, 0, QStringLiteral("T-1")),
                                                pagamento(10000, 0, "06", 0, 0, QStringLiteral("T-2"))});
        const QString caminhoA = gravaArquivo(arqA, QStringLiteral("A.RET"));
        const QString caminhoB = gravaArquivo(arquivo("041", {pagamento(9000, 0, "15", 0, 0, QStringLiteral("T-1"))}),
                                              QStringLiteral("B.RET"));
        // A first reading of A stops after its first batch: T-1 and A's bank entry of it stand.
        inst.dialogos.aoProgredir = [this](int feito) {
            if (feito == 2)
                inst.dialogos.cancelaNoPasso = 1;
        };
        ASSERT_TRUE(roda(arqA, "041", QStringLiteral("A.RET")));
        inst.dialogos.aoProgredir = {};
        inst.dialogos.cancelaNoPasso = 0;
        ASSERT_EQ(resultado.baixados, 1);
        // A read again settles T-2 and stops with its bank entry written; B re-settles T-1 meanwhile.
        QProcess a, b;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(a, retornoBanrisul(caminhoA, "banco", 5), &relato)) << relato;
        b.start(ProgramaFilho(), retornoBanrisul(caminhoB, "0", 7, QStringLiteral("sincroniza")));
        ASSERT_TRUE(b.waitForStarted());
        ASSERT_TRUE(EsperaSaida(b, "pronto").contains("pronto")) << b.readAllStandardError().toStdString();
        b.write("\n");
        EXPECT_TRUE(esperaBloqueio(b));
        a.write("\n");
        for (QProcess* f : {&a, &b})
            ASSERT_NO_FATAL_FAILURE(esperaFim(*f, EsperaSaida(*f, "fim", 60000)));
        EXPECT_EQ(baixas(QStringLiteral("T-1")), QStringList{QStringLiteral("90.00 h1 f11")});
        ASSERT_NO_FATAL_FAILURE(confereBancos("no fim"));
        EXPECT_EQ(lancamentosOrdenados(),
                  (QStringList{QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-2 SACADO UM|"),
                               QStringLiteral("3/20090320/9 7001 1 90.00 Baixa Dp. Nr. T-1 SACADO UM|"),
                               QStringLiteral("3/20090320/9 9001 0 100.00 ITAU - Movimento nesta data|CB20031"),
                               QStringLiteral("3/20090320/9 9001 0 90.00 ITAU - Movimento nesta data|CB20031")}));
        ASSERT_NO_FATAL_FAILURE(esqueceTitulos());
    }
}

// Two desks start at once on files of one new date: one re-settles (041/15) a title an earlier
// file settled, the other settles titles of its own. Both hold the bank entries' turn before they
// write the date's batch header, so one waits for the other instead of each for the other:
// every run whole, each title settled once, each file's bank entry what its rows settle.
TEST_P(RetornoFomento, DuasEstacoesNaMesmaDataUmaRebaixando)
{
    contaBanrisul();
    const int vezes = GetParam() == TipoBase::PostgreSQL ? 30 : 3;
    const auto rebaixado = [](int i) { return QStringLiteral("R-%1").arg(i); };
    QStringList primeiro;
    for (int i = 1; i <= vezes; ++i) {
        titulo(rebaixado(i), 100.00);
        primeiro << pagamento(10000, 0, "06", 0, 0, rebaixado(i));
    }
    ASSERT_TRUE(roda(arquivo("041", primeiro), "041", QStringLiteral("A.RET")));
    for (int i = 1; i <= vezes; ++i) {
        SCOPED_TRACE("vez " + std::to_string(i));
        const QString data = QDate(2009, 4, 1).addDays(i).toString(QStringLiteral("ddMMyy"));
        QStringList proprios;
        for (const int k : {1, 2}) {
            const QString dup = QStringLiteral("N%1-%2").arg(i).arg(k);
            titulo(dup, 100.00);
            proprios << pagamento(10000, 0, "06", 0, 0, dup);
        }
        // The run re-settling on account 7, the other on account 5.
        const QStringList rodadas[] = {
            retornoBanrisul(gravaArquivo(arquivo("041", {pagamento(9000, 0, "15", 0, 0, rebaixado(i))}, false, data),
                                         QStringLiteral("R.RET")),
                            "0", 7, QStringLiteral("sincroniza")),
            retornoBanrisul(gravaArquivo(arquivo("041", proprios, false, data), QStringLiteral("N.RET")), "0", 5,
                            QStringLiteral("sincroniza"))};
        QProcess estacoes[2];
        for (int k = 0; k < 2; ++k) {
            estacoes[k].start(ProgramaFilho(), rodadas[k]);
            ASSERT_TRUE(estacoes[k].waitForStarted());
            ASSERT_TRUE(EsperaSaida(estacoes[k], "pronto").contains("pronto")) << estacoes[k].readAllStandardError().toStdString();
        }
        for (QProcess& e : estacoes) {
            e.write("\n");
            e.waitForBytesWritten();
        }
        for (int k = 0; k < 2; ++k) {
            const QByteArray saida = EsperaSaida(estacoes[k], "fim", 60000);
            ASSERT_NO_FATAL_FAILURE(esperaFim(estacoes[k], saida));
            EXPECT_TRUE(saida.contains(k == 0 ? "fim 1 0" : "fim 2 0")) << saida.toStdString();
        }
    }
    for (int i = 1; i <= vezes; ++i)
        EXPECT_EQ(baixas(rebaixado(i)), QStringList{QStringLiteral("90.00 h1 f11")}) << i;
    ASSERT_NO_FATAL_FAILURE(confereBancos("no fim"));
}

// A batch undone because another desk held what it waited for past the wait (as when the server
// breaks a deadlock between two runs): the clerk reads that the other desk's run collided with
// this one and that reading the file again finishes it, and a run that settled nothing does not
// say it settled part. Read again, the file is settled whole.
TEST_P(RetornoFomento, LoteDesfeitoPorOutraEstacaoNaoFicaEmParte)
{
    if (GetParam() != TipoBase::PostgreSQL)
        GTEST_SKIP() << "SQLite: a batch waits for the database itself, with no turn another desk holds";
    const QByteArray arq = titulosPagos(2);
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    std::optional<GuardaOperacao> dela;
    // Once the file is read, the other desk takes the bank entries' turn and keeps it.
    inst.dialogos.aoProgredir = [&](int feito) {
        if (feito == 2 && !dela) {
            dela.emplace(outra, nullptr, GuardaOperacao::Propria);
            EXPECT_TRUE(outra.esperaTravaNaTransacao(QStringLiteral("retornofomento"), QStringLiteral("lancamentos do banco")));
        }
    };
    ASSERT_TRUE(base->executa(QStringLiteral("SET lock_timeout = 300")));
    inst.dialogos.registro.clear();
    EXPECT_FALSE(roda(arq));
    inst.dialogos.aoProgredir = {};
    ASSERT_TRUE(dela.has_value());
    dela.reset();
    ASSERT_TRUE(base->executa(QStringLiteral("SET lock_timeout = 5000")));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList{QStringLiteral("Nada foi baixado nesta leitura do arquivo de retorno: a baixa de outra estação colidiu com esta.")});
    EXPECT_TRUE(mensagens().last().endsWith(QStringLiteral("Leia o arquivo de novo para terminar a baixa.")))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    ASSERT_TRUE(roda(arq));
    EXPECT_EQ(resultado.baixados, 2);
    confereUmaVez(2);
}

// A 041/15 re-settlement brings the earlier file's bank entry to what that file's rows still
// settle. When that sum leaves the range an amount holds (rows planted as large as one holds),
// the title is refused with the message: the earlier file's entry and rows stay, never removed
// as if that file had settled nothing.
TEST_P(RetornoFomento, RebaixaComOutroArquivoForaDoLimiteERecusada)
{
    QStringList detalhes;
    for (const char* t : {"A-10", "B-20", "C-30"}) {
        titulo(QString::fromLatin1(t), 100.00);
        detalhes << pagamento(10000, 0, "06", 0, 0, QString::fromLatin1(t));
    }
    ASSERT_TRUE(roda(arquivo("041", detalhes), "041", QStringLiteral("A.RET")));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE BAIXADPL SET VALOR = 500000000000000 WHERE DUPLICATA <> 'A-10'")));
    const QStringList antes = lote();
    ASSERT_EQ(antes.size(), 4);
    inst.dialogos.registro.clear();
    roda(arquivo("041", {pagamento(9000, 0, "15")}), "041", QStringLiteral("B.RET"));
    EXPECT_EQ(lote().join(QLatin1Char('\n')).toStdString(), antes.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11")});
    EXPECT_EQ(saldo(), Dinheiro());
    EXPECT_EQ(mensagens().filter(MensagemValorForaDoLimite).size() + inst.dialogos.textos(QStringLiteral("erro")).filter(MensagemValorForaDoLimite).size(), 1)
        << mensagens().join(QLatin1Char('\n')).toStdString();
}

// The file's bank entry is what its rows settle, summed again inside a batch when a re-settlement
// took some of them away: when they add past what an amount holds there (planted as the second
// batch's title is written, with a record of the file left without rows as a re-settlement from
// another desk leaves it), that batch is refused with the message; the first batch stands with
// its bank entry, and no title is booked without one.
TEST_P(RetornoFomento, EntradaDoBancoForaDoLimiteRecusaOLote)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    ObservaEtapa(QStringLiteral("retornoFomento"), [&](const QString& passo) {
        if (passo != QLatin1String("2"))
            return;
        EXPECT_TRUE(base->executa(QStringLiteral("UPDATE BAIXADPL SET VALOR = 500000000000000")));
        EXPECT_TRUE(base->executa(
            QStringLiteral("INSERT INTO RetornoBaixado (Cod_Banco, Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, Nosso_Num, "
                           "Cod_Ocorr, Data_Ocorr, Vlr_Pago, Origem) SELECT Cod_Banco, Filial, Sistema, Cod_Clifor, Duplicata, "
                           "Data_Ent, 'RETIRADO', Cod_Ocorr, Data_Ocorr, Vlr_Pago, Origem FROM RetornoBaixado WHERE Duplicata = 'A-10'")));
    });
    roda(arquivo("341", {pagamento(10000, 0), pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))}));
    ObservaEtapa(QStringLiteral("retornoFomento"), {});
    EXPECT_EQ(lancamentosOrdenados().join(QLatin1Char('\n')).toStdString(),
              "3/20090320/9 7001 1 100.00 Baixa Dp. Nr. A-10 SACADO UM|\n"
              "3/20090320/9 9001 0 100.00 ITAU - Movimento nesta data|CB20031");
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11")});
    EXPECT_TRUE(baixas(QStringLiteral("B-20")).isEmpty());
    EXPECT_FALSE((mensagens() + inst.dialogos.textos(QStringLiteral("erro"))).filter(MensagemValorForaDoLimite).isEmpty())
        << mensagens().join(QLatin1Char('\n')).toStdString();
}

// A title whose stored rows leave its balance past what an amount holds (rows another program
// could store): a payment of it is refused by name, neither taken as already settled nor, as a
// Banrisul 15, re-settled over rows it cannot weigh; the run goes on with the others.
TEST_P(RetornoFomento, SaldoForaDoLimiteRecusaPeloNomeSemTocarAsLinhas)
{
    for (const char* banco : {"341", "041"}) {
        SCOPED_TRACE(banco);
        titulo(QStringLiteral("A-10"), 100.00);
        titulo(QStringLiteral("B-20"), 100.00);
        ASSERT_TRUE(roda(arquivo(banco, {pagamento(5000, 0)}), banco, QStringLiteral("A.RET")));
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE BAIXADPL SET VALOR = -500000000000000")));
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET VALOR = 900000000000000 WHERE DUPLICATA = 'A-10'")));
        const QStringList linhas = baixas();
        inst.dialogos.registro.clear();
        const char* oc = QByteArray(banco) == "041" ? "15" : "06";
        ASSERT_TRUE(roda(arquivo(banco, {pagamento(3000, 0, oc), pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))}), banco,
                         QStringLiteral("B.RET")));
        EXPECT_EQ(baixas().join(QLatin1Char('|')).toStdString(), linhas.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(baixas(QStringLiteral("B-20")), QStringList{QStringLiteral("100.00 h1 f11")});
        EXPECT_EQ(resultado.baixados, 1);
        EXPECT_TRUE(mensagens().filter(QStringLiteral("já baixadas")).isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(mensagens().filter(QStringLiteral("A-10 não baixada: ") + MensagemValorForaDoLimite).isEmpty())
            << mensagens().join(QLatin1Char('\n')).toStdString();
        ASSERT_NO_FATAL_FAILURE(esqueceTitulos());
    }
}

TEST_P(RetornoFomento, TituloTravadoFicaDeFora)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela t(outra, QStringLiteral("Duplicat.DB"));
    const ChaveDuplicata b{1, QStringLiteral("0"), 123, QStringLiteral("B-20"), kEntrada};
    t.defineFaixa(b.valores(), b.valores());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.edita());
    ASSERT_TRUE(roda(arquivo("341", {pagamento(10000, 0), pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))})));
    t.cancela();
    EXPECT_EQ(baixas().size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("B-20")).isEmpty());
    EXPECT_EQ(saldo(QStringLiteral("B-20")), Dinheiro::deCentavos(10000));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Duplicatas em uso por outro usuário, deixadas sem baixa: B-20")));
    EXPECT_EQ(resultado.bloqueados, 1);
}

TEST_P(RetornoFomento, PerguntaDeJurosAntesDaGravacao)
{
    ocorrencia(341, 16, "S", 5);
    titulo(QStringLiteral("A-10"), 100.00);
    inst.dialogos.responde(true);
    ASSERT_TRUE(roda(arquivo("341", {pagamento(4000, 0, "16")})));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), QStringList{QStringLiteral("PARCIAL => DUPLICATA: A-10")});
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT DEVE_JURO FROM Duplicat WHERE DUPLICATA = 'A-10'")).toString(),
              QStringLiteral("S"));
}

// Killed in the middle of a batch: the titles of the batches before it stand settled, registered
// and booked, the rest untouched; reading the file again settles the rest, each title once.
TEST_P(RetornoFomento, MortoNoMeioReleituraBaixaORestoUmaVez)
{
    QStringList detalhes;
    for (int i = 1; i <= 3; ++i) {
        titulo(QStringLiteral("T-%1").arg(i), 100.00);
        detalhes << pagamento(10000, 0, "06", 0, 0, QStringLiteral("T-%1").arg(i));
    }
    const QString caminho = inst.dir() + QStringLiteral("/CB2003.RET");
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivo("341", detalhes));
    }
    ASSERT_NO_FATAL_FAILURE(mataNoSegundoTitulo(caminho));
    // The first batch holds the first title alone, with its entry and the bank entry of it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    EXPECT_EQ(saldo(QStringLiteral("T-1")), Dinheiro());
    EXPECT_EQ(saldo(QStringLiteral("T-2")), Dinheiro::deCentavos(10000));
    EXPECT_EQ(saldo(QStringLiteral("T-3")), Dinheiro::deCentavos(10000));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(roda(f.readAll()));
    EXPECT_EQ(resultado.baixados, 2);
    EXPECT_EQ(resultado.jaBaixados, 1);
    for (const char* dup : {"T-1", "T-2", "T-3"}) {
        EXPECT_EQ(baixas(QString::fromLatin1(dup)), QStringList{QStringLiteral("100.00 h1 f11")}) << dup;
        EXPECT_EQ(saldo(QString::fromLatin1(dup)), Dinheiro()) << dup;
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 3);
    // Each title's entry once, and the bank's over all three.
    EXPECT_EQ(lancamentosOrdenados(),
              (QStringList{QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-1 SACADO UM|"),
                           QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-2 SACADO UM|"),
                           QStringLiteral("3/20090320/9 7001 1 100.00 Baixa Dp. Nr. T-3 SACADO UM|"),
                           QStringLiteral("3/20090320/9 9001 0 300.00 ITAU - Movimento nesta data|CB20031")}));
}

TEST_P(RetornoFomento, JanelaPeloMenuDaEdicao78)
{
    GaranteAplicacao();
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 3}, {"Cod_Reduz", 9001}, {"NOME", "BANCO ITAU C/C"}});
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 3}, {"Cod_Reduz", 9002}, {"NOME", "JUROS RECEBIDOS"}});
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 1}, {"Cod_Reduz", 1}, {"NOME", "OUTRA FILIAL"}});
    titulo(QStringLiteral("A-10"), 100.00);
    auto* w = qobject_cast<TFoBaixaRetBancoFomento*>(AbrePeloMenu("Movimentos > Baixa Retorno Bancario", "TFoBaixaRetBancoFomento"));
    ASSERT_NE(w, nullptr);
    QPointer<TFoBaixaRetBancoFomento> viva(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa Automatica Retorno Banco"));
    EXPECT_EQ(w->meData_Grav->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // The accounts of accounting branch 3 only, by name.
    ASSERT_EQ(w->DBLookupComboBox2->count(), 2);
    EXPECT_EQ(w->DBLookupComboBox2->itemText(0), QStringLiteral("BANCO ITAU C/C"));
    w->DBLookupComboBox1->setCurrentIndex(0);
    w->MontaNomeArquivoRetorno();
    const QString nome = QStringLiteral("CB") + QDate::currentDate().toString(QStringLiteral("ddMM")) + inst.sessao.CodigoFilialTexto
                         + QStringLiteral(".RET");
    EXPECT_EQ(w->meNome_Arq->text(), nome);
    GuardaCaptura(w, QStringLiteral("TFoBaixaRetBancoFomento"));
    w->BtnOkClick();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Escolha a Conta Banco e a Conta Juros antes de processar o retorno.")});
    w->DBLookupComboBox2->setCurrentIndex(0);
    w->DBLookupComboBox3->setCurrentIndex(1);
    const QString caminho = inst.dir() + QLatin1Char('/') + nome;
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(arquivo("341", {pagamento(10500, 500)}));
    }
    w->meNome_Arq->setText(caminho);
    w->BtnOkClick();
    QApplication::processEvents();
    EXPECT_TRUE(viva.isNull());
    EXPECT_EQ(baixas().size(), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Filial = 3 AND Tipo_Lote = 9 AND Cod_Reduz = 9002")), 1);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Cheque FROM Loteictb WHERE Cod_Reduz = 9001")).toString().trimmed(),
              nome.chopped(4));
    FechaJanelasPrograma();
}

// Every detail the run leaves out has a line of its report (line, nosso número, why) and the end
// message counts what was settled and what was not.
TEST_P(RetornoFomento, DetalheDeixadoTemLinhaNoRelatorio)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    const QString semChave = de(pagamento(5000, 0, "06", 0, 0, QStringLiteral("B-20"))).em(38, " ").em(63, "00001235").t;
    const QString tipo5 = Linha(400, QLatin1Char('0')).em(1, "5").t;
    ASSERT_TRUE(roda(arquivo("341", {pagamento(10000, 0), semChave, tipo5})));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11")});
    EXPECT_TRUE(baixas(QStringLiteral("B-20")).isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
              (QStringList{QStringLiteral("Linha 3 - nosso número 00001235: sem a chave da duplicata (coluna 38 sem \"*\")"),
                           QStringLiteral("Linha 4 - nosso número -: registro do tipo \"5\", que a baixa não lê")}));
    EXPECT_EQ(mensagens().last(), QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 100,00\n"
                                                 "Não baixados: 2 (recusados: 0; ignorados: 2)"));
}

// A segment T without the key is named by the column its bank's key is read at.
TEST_P(RetornoFomento, SegmentoTSemChaveNomeiaAColunaLida)
{
    for (const auto& c : segmentosTSemChave()) {
        inst.dialogos.registro.clear();
        Linha cab = de(cabecalho240(c.banco));
        cab.em(144, "20032009");
        QStringList l{cab.t, c.t, segmentoU()};
        l << trailer240(int(l.size()) + 1);
        ASSERT_TRUE(roda(retorno_teste::arquivo(l), c.banco, QString::fromLatin1(c.banco) + QStringLiteral(".RET"))) << c.banco;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")), QStringList{c.aviso}) << c.banco;
    }
}

// "Cancelar" while the file is read: nothing of it is written, and the end says so.
TEST_P(RetornoFomento, CancelarNaLeituraNaoGravaNada)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    inst.dialogos.cancelaNoPasso = 1;
    EXPECT_FALSE(roda(arquivo("341", {pagamento(10000, 0), pagamento(10000, 0, "06", 0, 0, QStringLiteral("B-20"))})));
    EXPECT_TRUE(baixas().isEmpty());
    EXPECT_TRUE(baixas(QStringLiteral("B-20")).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Processamento interrompido pelo usuário: nada foi gravado.\nBaixados: 0\n"
                                                 "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2)"));
}

// A reading of a file already settled books nothing, however it ends: killed inside its second
// title, or stopped after its first batch; and a third one changes nothing either.
TEST_P(RetornoFomento, ReleituraMortaOuCanceladaNaoTiraLancamentos)
{
    const QByteArray arq = titulosPagos(3);
    const QString caminho = gravaArquivo(arq);
    ASSERT_TRUE(roda(arq));
    confereUmaVez(3);
    const QStringList antes = lote();
    ASSERT_NO_FATAL_FAILURE(mataNoSegundoTitulo(caminho));
    EXPECT_EQ(lote(), antes);
    inst.dialogos.aoProgredir = [this](int feito) {
        if (feito == 3)
            inst.dialogos.cancelaNoPasso = 1;  // once the file is read: "Cancelar" at the first batch
    };
    ASSERT_TRUE(roda(arq));
    EXPECT_TRUE(mensagens().last().startsWith(QStringLiteral("Processamento interrompido pelo usuário após 1 de 3.")))
        << mensagens().last().toStdString();
    EXPECT_EQ(lote(), antes);
    inst.dialogos.aoProgredir = {};
    inst.dialogos.cancelaNoPasso = 0;
    ASSERT_TRUE(roda(arq));
    EXPECT_EQ(resultado.jaBaixados, 3);
    EXPECT_EQ(lote(), antes);
    confereUmaVez(3);
}

// "Cancelar" between batches: the stop says after which detail, the bank entry holds what the
// batches before it settled, and the next reading settles the rest.
TEST_P(RetornoFomento, CancelarEntreLotesDizOndeParou)
{
    const QByteArray arq = titulosPagos(3);
    inst.dialogos.aoProgredir = [this](int feito) {
        if (feito == 3)
            inst.dialogos.cancelaNoPasso = 1;
    };
    ASSERT_TRUE(roda(arq));
    EXPECT_EQ(resultado.baixados, 1);
    EXPECT_EQ(mensagens().last(), QStringLiteral("Processamento interrompido pelo usuário após 1 de 3.\nBaixados: 1 - total 100,00\n"
                                                 "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2 - total 200,00)\n"
                                                 "Processamento interrompido: 1 duplicatas gravadas; leia o arquivo de novo para baixar o resto."))
        << mensagens().last().toStdString();
    confereUmaVez(1);
    inst.dialogos.aoProgredir = {};
    inst.dialogos.cancelaNoPasso = 0;
    ASSERT_TRUE(roda(arq));
    confereUmaVez(3);
}

// A run killed half way and read again under another name, or with what the reader drops
// changed (a final end-of-file byte, the line ends): the bank entry of the first part stood from
// its commit, and the second reading brings that same entry to the whole file.
TEST_P(RetornoFomento, MortoNoMeioLidoDeNovoComOutroNome)
{
    struct Caso {
        const char* prefixo;
        QByteArray (*cortado)(const QByteArray&);
        QByteArray (*relido)(const QByteArray&);
    };
    const auto igual = [](const QByteArray& a) { return a; };
    const auto comFimDeArquivo = [](const QByteArray& a) { return a + "\x1a"; };
    const auto soLf = [](const QByteArray& a) { return QByteArray(a).replace("\r\n", "\n"); };
    const auto soLfSemFinal = [](const QByteArray& a) { return QByteArray(a).replace("\r\n", "\n").chopped(1); };
    const Caso casos[] = {{"N-", igual, igual},
                          {"Z-", igual, comFimDeArquivo},
                          {"Y-", comFimDeArquivo, igual},
                          {"L-", comFimDeArquivo, soLf},
                          {"F-", soLf, soLfSemFinal}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.prefixo);
        const QString prefixo = QString::fromLatin1(c.prefixo);
        const QByteArray arq = titulosPagos(3, prefixo);
        const QString caminho = gravaArquivo(c.cortado(arq));
        ASSERT_NO_FATAL_FAILURE(mataNoSegundoTitulo(caminho));
        confereUmaVez(1, prefixo);
        ASSERT_TRUE(roda(c.relido(arq), "341", QStringLiteral("COPIA-DO-CB2003.RET")));
        EXPECT_EQ(resultado.baixados, 2);
        confereUmaVez(3, prefixo);
        EXPECT_EQ(resultado.totalContabil, Dinheiro::deCentavos(30000));
        // The next case's entries alone.
        for (const char* t : {"Loteictb", "LctoCtbBaixa"}) {
            Consulta limpa(*base, QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            ASSERT_TRUE(limpa.executa());
        }
    }
}

// Two different files of one name and one date: each keeps its entries and its own bank entry;
// reading either again changes nothing.
TEST_P(RetornoFomento, DoisArquivosDeMesmoNomeEData)
{
    titulo(QStringLiteral("A-10"), 300.00);
    titulo(QStringLiteral("B-20"), 300.00);
    const QByteArray um = arquivo("341", {pagamento(30000, 0)});
    const QByteArray dois = arquivo("341", {pagamento(30000, 0, "06", 0, 0, QStringLiteral("B-20"))});
    ASSERT_TRUE(roda(um));
    ASSERT_TRUE(roda(dois));
    const QStringList esperado{QStringLiteral("3/20090320/9 7001 1 300.00 Baixa Dp. Nr. A-10 SACADO UM|"),
                               QStringLiteral("3/20090320/9 7001 1 300.00 Baixa Dp. Nr. B-20 SACADO UM|"),
                               QStringLiteral("3/20090320/9 9001 0 300.00 ITAU - Movimento nesta data|CB20031"),
                               QStringLiteral("3/20090320/9 9001 0 300.00 ITAU - Movimento nesta data|CB20031")};
    EXPECT_EQ(lancamentosOrdenados(), esperado);
    const QStringList antes = lote();
    for (const QByteArray& arq : {um, dois, um}) {
        ASSERT_TRUE(roda(arq));
        EXPECT_EQ(resultado.jaBaixados, 1);
        EXPECT_EQ(lote(), antes);
    }
}

// A second desk on the account of a run under way is asked: Cancel gives up before anything is
// written, OK waits for the first desk and then finds every title settled. Each title and the
// bank entry once either way.
TEST_P(RetornoFomento, SegundaEstacaoNaMesmaContaEsperaOuDesiste)
{
    for (const bool espera : {false, true}) {
        SCOPED_TRACE(espera ? "espera" : "desiste");
        const QString prefixo = espera ? QStringLiteral("E-") : QStringLiteral("D-");
        const QByteArray arq = titulosPagos(3, prefixo);
        const QString caminho = gravaArquivo(arq, prefixo + QStringLiteral("CB2003.RET"));
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("retornofomento"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), caminho,
                                           QStringLiteral("lendo")},
                                   &relato))
            << relato;
        inst.dialogos.registro.clear();
        inst.dialogos.responde(espera);
        bool solto = false;
        const auto solta = [&] {
            if (!solto) {
                filho.write("\n");
                filho.waitForBytesWritten();
            }
            solto = true;
        };
        inst.dialogos.aoProgredir = [&](int) { solta(); };
        EXPECT_EQ(roda(arq), espera);
        inst.dialogos.aoProgredir = {};
        solta();
        ASSERT_TRUE(filho.waitForFinished(30000));
        EXPECT_EQ(filho.exitCode(), 0) << filho.readAllStandardError().toStdString();
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
                  QStringList{QStringLiteral("A conta 5 (ITAU) está em uso por outro usuário (outra baixa de retorno, uma remessa ou o "
                                             "cadastro da conta).\nOK espera que ela seja liberada; Cancelar desiste desta baixa.")});
        EXPECT_EQ(resultado.jaBaixados, espera ? 3 : 0);
        confereUmaVez(3, prefixo);
        // The next case's entries alone.
        for (const char* t : {"Loteictb", "LctoCtbBaixa"}) {
            Consulta limpa(*base, QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
            ASSERT_TRUE(limpa.executa());
        }
    }
}

// Three desks reading one file at once: every title settled and booked once, one bank entry.
TEST_P(RetornoFomento, TresEstacoesNoMesmoArquivo)
{
    const int n = 40;
    const QString caminho = gravaArquivo(titulosPagos(n));
    QProcess filhos[3];
    for (QProcess& f : filhos) {
        f.start(ProgramaFilho(), {QStringLiteral("retornofomento"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), caminho,
                                  QStringLiteral("0"), QStringLiteral("sincroniza")});
        ASSERT_TRUE(f.waitForStarted());
        ASSERT_TRUE(EsperaSaida(f, "pronto").contains("pronto")) << f.readAllStandardError().toStdString();
    }
    for (QProcess& f : filhos)
        f.write("\n");
    int baixados = 0;
    for (QProcess& f : filhos) {
        const QByteArray saida = EsperaSaida(f, "fim", 120000);
        ASSERT_TRUE(f.waitForFinished(30000));
        EXPECT_EQ(f.exitCode(), 0) << f.readAllStandardError().toStdString();
        const QList<QByteArray> fim = saida.mid(saida.indexOf("fim")).trimmed().split(' ');
        ASSERT_EQ(fim.size(), 3) << saida.toStdString();
        baixados += fim[1].toInt();
    }
    EXPECT_EQ(baixados, n);
    confereUmaVez(n);
}

// From its window: the bar follows the run, and "Cancelar" stops it between batches with the
// run's own end texts.
TEST_P(RetornoFomento, JanelaMostraOProgressoECancelaEntreLotes)
{
    GaranteAplicacao();
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 3}, {"Cod_Reduz", 9001}, {"NOME", "BANCO ITAU C/C"}});
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 3}, {"Cod_Reduz", 9002}, {"NOME", "JUROS RECEBIDOS"}});
    const QString caminho = gravaArquivo(titulosPagos(3));
    auto* w = qobject_cast<TFoBaixaRetBancoFomento*>(AbrePeloMenu("Movimentos > Baixa Retorno Bancario", "TFoBaixaRetBancoFomento"));
    ASSERT_NE(w, nullptr);
    QPointer<TFoBaixaRetBancoFomento> viva(w);
    w->DBLookupComboBox1->setCurrentIndex(0);
    w->MontaNomeArquivoRetorno();
    w->DBLookupComboBox2->setCurrentIndex(0);
    w->DBLookupComboBox3->setCurrentIndex(1);
    w->meNome_Arq->setText(caminho);
    QList<int> barra;
    inst.dialogos.aoProgredir = [&](int feito) {
        barra << w->ProgressBar1->value();
        if (feito == 3)
            w->BtnCalcelar->click();  // once the file is read, while the titles are written
    };
    w->BtnOkClick();
    inst.dialogos.aoProgredir = {};
    QApplication::processEvents();
    EXPECT_EQ(barra, (QList<int>{0, 1, 2, 3, 1}));
    EXPECT_EQ(mensagens().last(), QStringLiteral("Processamento interrompido pelo usuário após 1 de 3.\nBaixados: 1 - total 100,00\n"
                                                 "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2 - total 200,00)\n"
                                                 "Processamento interrompido: 1 duplicatas gravadas; leia o arquivo de novo para baixar o resto."));
    EXPECT_EQ(baixas(QStringLiteral("P-1")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("P-2")).isEmpty());
    if (viva)
        w->close();
    FechaJanelasPrograma();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bases, RetornoFomento, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
