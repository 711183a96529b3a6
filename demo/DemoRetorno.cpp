#include "DemoRetorno.h"

#include "collection/payables/RemessaPagar.h"
#include "collection/remittance/Convencoes.h"
#include "core/Instalacao.h"
#include "core/Tabela.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace {

// A record of `largura` blanks (or zeros) with values at 1-based columns.
struct Registro {
    QString t;
    Registro(int largura, QChar enche = QLatin1Char(' ')) : t(largura, enche) {}
    Registro& em(int coluna, const QString& v)
    {
        t.replace(coluna - 1, v.size(), v);
        return *this;
    }
};

QString n(qint64 v, int largura)
{
    return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0'));
}

bool escreve(const QString& arquivo, const QStringList& linhas, QString* erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        DefineErro(erro, arquivo + QStringLiteral(": ") + f.errorString());
        return false;
    }
    f.write(BytesRegistros(linhas));
    return true;
}

struct Evento {
    const char* titulo;
    int cliente;
    const char* ocorrencia;
    qint64 pago, juros;  // cents
};

}  // namespace

bool PreencheRetornoDemo(BaseDados& b, const QList<int>& filiais, const QString& pasta, QString* erro)
{
    Tabela oc(b, QStringLiteral("Ocorrenc.DB"));
    Tabela dup(b, QStringLiteral("Duplicat.DB"));
    if (!oc.abre(erro) || !dup.abre(erro))
        return false;
    const struct {
        int codigo;
        const char* nome;
        const char* liquida;
    } ocorrencias[] = {{2, "ENTRADA CONFIRMADA", "N"}, {6, "LIQUIDACAO NORMAL", "S"}};
    for (const auto& o : ocorrencias) {
        oc.insere();
        oc.defineValor("Cod_Banco", 1);
        oc.defineValor("Cod_Ocorr", o.codigo);
        oc.defineValor("NOME_OCOR", QString::fromLatin1(o.nome));
        oc.defineValor("LIQ_AUTOM", QString::fromLatin1(o.liquida));
        oc.defineValor("Hist_Ocor", 1);
        oc.defineValor("Cod_Fluxoc", 5);
        oc.defineValor("Hist_Juros", 2);
        oc.defineValor("Cod_Fluxju", 5);
        oc.defineValor("Hist_Desc", 3);
        oc.defineValor("Cod_Fluxde", 5);
        oc.defineValor("Hist_Abat", 3);
        oc.defineValor("Cod_Fluxab", 5);
        if (!oc.grava(erro))
            return false;
    }
    const int filial = filiais.value(0, 1);
    const QDate hoje = QDate::currentDate(), entrada = hoje.addDays(-3);
    // A custody cheque registered as a title numbered by the cheque.
    dup.insere();
    dup.defineValor("Filial", filial);
    dup.defineValor("SISTEMA", "0");
    dup.defineValor("Cod_Clifor", 101);
    dup.defineValor("DUPLICATA", "800123");
    dup.defineValor("DATA_ENT", entrada);
    dup.defineValor("DATA_EMI", entrada);
    dup.defineValor("DATA_VEN", hoje);
    dup.defineValor("VALOR", 350.0);
    dup.defineValor("Saldo", 350.0);
    dup.defineValor("TDoc_Cod", 1);
    if (!dup.grava(erro))
        return false;

    const QString dir = Instalacao::caminhoReal(pasta) + QStringLiteral("/retornos");
    QDir().mkpath(dir);
    const QString ddmmaa = DataDDMMAA(hoje);

    // CNAB 400: entry of REM-101A, payment of REM-102A, late payment of REM-103A, unknown "44".
    const Evento e400[] = {{"REM-101A", 101, "02", 0, 0}, {"REM-102A", 102, "06", 83040, 0},
                           {"REM-103A", 103, "06", 20490, 500}, {"REM-140A", 140, "44", 7500, 0}};
    QStringList l400{Registro(400).em(1, QStringLiteral("0")).em(77, QStringLiteral("001")).em(101, QStringLiteral("0000001"))
                         .em(395, n(1, 6)).t};
    int nn = 1000;
    for (const Evento& e : e400) {
        Registro r(400, QLatin1Char('0'));
        r.em(1, QStringLiteral("1")).em(38, UsoDaEmpresa(filial, e.cliente, QString::fromLatin1(e.titulo), entrada, true));
        r.em(63, n(++nn, 12)).em(109, QString::fromLatin1(e.ocorrencia)).em(111, ddmmaa);
        r.em(117, QString::fromLatin1(e.titulo).leftJustified(10)).em(147, ddmmaa).em(176, ddmmaa);
        r.em(254, n(e.pago, 13)).em(267, n(e.juros, 13));
        l400 << r.t;
    }
    l400 << Registro(400).em(1, QStringLiteral("9")).em(395, n(l400.size() + 1, 6)).t;

    // CNAB 240: payment of REM-105A (due in 40 days) and an unknown occurrence on REM-104A.
    const Evento e240[] = {{"REM-105A", 105, "06", 230000, 0}, {"REM-104A", 104, "44", 54000, 0}};
    const int dias240[] = {40, 25};
    QStringList l240{Registro(240).em(1, QStringLiteral("001")).em(8, QStringLiteral("0")).t,
                     Registro(240).em(1, QStringLiteral("001")).em(8, QStringLiteral("1")).t};
    for (int i = 0; i < 2; ++i) {
        const Evento& e = e240[i];
        l240 << Registro(240)
                    .em(1, QStringLiteral("001"))
                    .em(8, QStringLiteral("3"))
                    .em(14, QStringLiteral("T"))
                    .em(16, QString::fromLatin1(e.ocorrencia))
                    .em(38, n(++nn, 20))
                    .em(74, DataDDMMAAAA(hoje.addDays(dias240[i])))
                    .em(106, UsoDaEmpresa(filial, e.cliente, QString::fromLatin1(e.titulo), entrada, true))
                    .t;
        Registro u(240, QLatin1Char('0'));
        u.em(1, QStringLiteral("001")).em(8, QStringLiteral("3")).em(14, QStringLiteral("U")).em(78, n(e.pago, 15));
        u.em(138, DataDDMMAAAA(hoje)).em(146, DataDDMMAAAA(hoje));
        l240 << u.t;
    }
    l240 << Registro(240).em(1, QStringLiteral("001")).em(8, QStringLiteral("5")).t;
    l240 << Registro(240).em(1, QStringLiteral("001")).em(8, QStringLiteral("9")).em(24, n(l240.size() + 1, 6)).t;

    // Custody cheques: the bank cleared cheque 800123.
    const QStringList custodia{Registro(80, QLatin1Char('0')).em(70, hoje.toString(QStringLiteral("yyyyMMdd"))).t,
                               Registro(80).em(25, QStringLiteral("800123")).em(34, n(35000, 17)).t,
                               QString(80, QLatin1Char('9'))};
    // Unibanco's payables return of the demo's supplier titles (DemoPagar, entered 5 days ago):
    // PG-UNI-1 paid in a layout-A record with a discount, PG-UNI-2 in a layout-B one.
    const QDate entradaPagar = hoje.addDays(-5);
    Registro a(500, QLatin1Char('0'));
    a.em(1, QStringLiteral("1")).em(42, UsoDaEmpresaPagar(QStringLiteral("PG-UNI-1"), 60001, entradaPagar));
    a.em(376, QStringLiteral("00")).em(378, ddmmaa).em(388, n(4001, 11)).em(424, n(1500, 13)).em(488, n(183500, 13));
    Registro r2(400, QLatin1Char('0'));
    r2.em(1, QStringLiteral("2")).em(13, n(4002, 11)).em(24, UsoDaEmpresaPagar(QStringLiteral("PG-UNI-2"), 60002, entradaPagar));
    r2.em(65, QStringLiteral("0")).em(66, n(31245, 13)).em(100, ddmmaa).em(376, QStringLiteral("00"));
    const QStringList pagar{Registro(500).em(1, QStringLiteral("0")).em(77, QStringLiteral("409")).t, a.t, r2.t,
                            Registro(500).em(1, QStringLiteral("9")).t};
    return escreve(dir + QStringLiteral("/BB7-CNAB400.RET"), l400, erro)
           && escreve(dir + QStringLiteral("/BB7-CNAB240.RET"), l240, erro)
           && escreve(dir + QStringLiteral("/CUSTODIA.RET"), custodia, erro)
           && escreve(dir + QStringLiteral("/UNIBANCO-PAGAR.RET"), pagar, erro);
}
