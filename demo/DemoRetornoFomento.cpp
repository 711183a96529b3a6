#include "DemoRetornoFomento.h"

#include "collection/remittance/Convencoes.h"
#include "core/Consulta.h"
#include "core/Instalacao.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kFilial = 4;      // edition 78
constexpr int kCodBanco = 2;    // its collection account of bank 341

bool sql(BaseDados& b, const QString& texto, const QVariantList& v, QString* erro)
{
    Consulta q(b, texto, v);
    return q.executa(erro);
}

QString linha(QString t, int coluna, const QString& v) { return t.replace(coluna - 1, v.size(), v); }
QString n(qint64 v, int largura) { return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0')); }

bool escreve(const QString& arquivo, const QStringList& linhas, QString* erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *erro = arquivo + QStringLiteral(": ") + f.errorString();
        return false;
    }
    f.write(BytesRegistros(linhas));
    return true;
}

struct Titulo {
    int cliente;
    QString numero;
    QDate entrada, vencimento;
    qint64 centavos;
};

}  // namespace

bool PreencheRetornoFomentoDemo(BaseDados& b, const QString& pasta, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Banco.DB"), QStringLiteral("CONTAS.DB"), QStringLiteral("HISTCC.DB"),
                              QStringLiteral("Ocorrenc.DB"), QStringLiteral("Duplicat.DB"),
                              QStringLiteral("CRECFG.DB")}, erro))
        return false;
    if (!sql(b, QStringLiteral("INSERT INTO Banco (Filial, Cod_Banco, NUMERO, AGENCIA, NOME, ABREV, INIARQREM, TipoLoteCtb, CNAB) "
                               "VALUES (?, ?, '341', '0500', 'BANCO ITAU COBRANCA FOMENTO', 'ITAU FOMENTO', 'FOM', 9, '400')"),
             {kFilial, kCodBanco}, erro)
        || !sql(b, QStringLiteral("INSERT INTO Contas (Filial, Cod_Reduz, NOME) VALUES (3, 1007, 'BANCO ITAU C/C FOMENTO')"), {}, erro)
        || !sql(b, QStringLiteral("INSERT INTO Contas (Filial, Cod_Reduz, NOME) VALUES (3, 3307, 'JUROS RECEBIDOS FOMENTO')"), {}, erro)
        || !sql(b, QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil) "
                                  "VALUES (71, 'LIQUIDACAO RETORNO FOMENTO', '1', '1', 'B')"),
                {}, erro)
        || !sql(b, QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil) "
                                  "VALUES (72, 'JUROS RETORNO FOMENTO', '2', '1', 'B')"),
                {}, erro))
        return false;
    // The branch books its settlements, so the returns post their batch.
    if (!sql(b, QStringLiteral("UPDATE CRECFG SET Contabil = 'S' WHERE Filial = ?"), {kFilial}, erro))
        return false;
    // The bought titles of the branch are collected by this account.
    if (!sql(b, QStringLiteral("UPDATE Duplicat SET Cod_Banco = ? WHERE Filial = ? AND SISTEMA = '0' AND Contrato <> ''"),
             {kCodBanco, kFilial}, erro))
        return false;
    for (int oc : {2, 6}) {
        Consulta existe(b, QStringLiteral("SELECT COUNT(*) FROM Ocorrenc WHERE Cod_Banco = 341 AND Cod_Ocorr = ?"), {oc});
        if (!existe.executa(erro))
            return false;
        if (existe.proximo() && existe.valor(0).toInt() > 0)
            continue;
        if (!sql(b, QStringLiteral("INSERT INTO Ocorrenc (Cod_Banco, Cod_Ocorr, NOME_OCOR, LIQ_AUTOM, Hist_Ocor, Cod_Fluxoc, Hist_Juros, "
                                   "Cod_Fluxju) VALUES (341, ?, ?, ?, 71, 0, 72, 0)"),
                 {oc, oc == 2 ? QStringLiteral("ENTRADA CONFIRMADA") : QStringLiteral("LIQUIDACAO"),
                  oc == 2 ? QStringLiteral("N") : QStringLiteral("S")},
                 erro))
            return false;
    }
    QList<Titulo> t;
    {
        Consulta q(b, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, DATA_VEN, VALOR FROM Duplicat WHERE Filial = ? "
                                     "AND SISTEMA = '0' AND Contrato <> '' ORDER BY Contrato, DUPLICATA"),
                   {kFilial});
        if (!q.executa(erro))
            return false;
        while (q.proximo())
            t << Titulo{int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("DUPLICATA")).trimmed(),
                        q.data(QStringLiteral("DATA_ENT")), q.data(QStringLiteral("DATA_VEN")), q.dinheiro(QStringLiteral("VALOR")).centavos()};
    }
    if (t.size() < 4) {
        *erro = QStringLiteral("A filial de fomento tem poucos títulos para os retornos");
        return false;
    }
    const QDate hoje = QDate::currentDate();
    const QString dir = Instalacao::caminhoReal(pasta) + QStringLiteral("/retornos");
    QDir().mkpath(dir);
    // CNAB 400: the first title paid with 12,30 of interest, the second's entry, the third paid in part.
    QString cab = linha(linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("0")), 77, QStringLiteral("341")), 95, DataDDMMAA(hoje));
    QStringList l400{linha(cab, 395, n(1, 6))};
    const struct {
        int i;
        const char* oc;
        qint64 pago, juros;
    } e400[] = {{0, "06", t[0].centavos + 1230, 1230}, {1, "02", 0, 0}, {2, "06", t[2].centavos / 2, 0}};
    for (const auto& e : e400) {
        const Titulo& x = t[e.i];
        QString r(400, QLatin1Char('0'));
        r = linha(r, 1, QStringLiteral("1"));
        r = linha(r, 38, UsoDaEmpresa(kFilial, x.cliente, x.numero, x.entrada, true));
        r = linha(r, 63, n(7001 + e.i, 8));
        r = linha(r, 109, QString::fromLatin1(e.oc));
        r = linha(r, 111, DataDDMMAA(hoje));
        r = linha(r, 117, x.numero.leftJustified(10));
        r = linha(r, 147, DataDDMMAA(x.vencimento));
        r = linha(r, 254, n(e.pago, 13));
        r = linha(r, 267, n(e.juros, 13));
        r = linha(r, 296, DataDDMMAA(hoje));
        l400 << r;
    }
    l400 << linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("9")), 395, n(l400.size() + 1, 6));
    // CNAB 240: the fourth title paid in full.
    const Titulo& x = t[3];
    QStringList l240{linha(linha(linha(QString(240, QLatin1Char(' ')), 1, QStringLiteral("341")), 8, QStringLiteral("0")), 144,
                           DataDDMMAAAA(hoje)),
                     linha(linha(QString(240, QLatin1Char(' ')), 1, QStringLiteral("341")), 8, QStringLiteral("1"))};
    QString tseg(240, QLatin1Char(' '));
    tseg = linha(linha(linha(linha(tseg, 1, QStringLiteral("341")), 8, QStringLiteral("3")), 14, QStringLiteral("T")), 16, QStringLiteral("06"));
    tseg = linha(linha(tseg, 38, n(7101, 18)), 74, DataDDMMAAAA(x.vencimento));
    tseg = linha(tseg, 106, UsoDaEmpresa(kFilial, x.cliente, x.numero, x.entrada, true));
    QString useg(240, QLatin1Char('0'));
    useg = linha(linha(linha(useg, 1, QStringLiteral("341")), 8, QStringLiteral("3")), 14, QStringLiteral("U"));
    useg = linha(linha(linha(useg, 78, n(x.centavos, 15)), 138, DataDDMMAAAA(hoje)), 146, DataDDMMAAAA(hoje));
    l240 << tseg << useg;
    l240 << linha(linha(QString(240, QLatin1Char(' ')), 1, QStringLiteral("341")), 8, QStringLiteral("5"));
    l240 << linha(linha(linha(QString(240, QLatin1Char(' ')), 1, QStringLiteral("341")), 8, QStringLiteral("9")), 24, n(l240.size() + 1, 6));
    return escreve(dir + QStringLiteral("/FOM-CNAB400.RET"), l400, erro) && escreve(dir + QStringLiteral("/FOM-CNAB240.RET"), l240, erro);
}
