#include "DemoContrato.h"

#include "core/Consulta.h"
#include "core/Formata.h"
#include "core/Instalacao.h"

#include <QDir>
#include <QFile>

namespace {

struct TituloDemo {
    const char* numero;
    int dias;  // due in so many days from the demo's creation
    int centavos;
    const char* cnpj;
    const char* nome;
    const char* endereco;
};

const TituloDemo kTitulos[] = {
    {"NF1001-1", 25, 184550, "11444777000161", "OMEGA CALCADOS LTDA", "RUA DOS ANDRADAS, 1200 SALA 3"},
    {"NF1001-2", 55, 184550, "11444777000161", "OMEGA CALCADOS LTDA", "RUA DOS ANDRADAS, 1200 SALA 3"},
    {"NF1002-1", 30, 92000, "52998224725", "JOAO PEREIRA", "AV. IPIRANGA, 45"},
    {"NF1003-1", 40, 310075, "12345678000100", "CNPJ ERRADO COMERCIO", "RUA A, 10, FUNDOS"},
};

QString Poe(QString l, int inicio, const QString& v)
{
    l.replace(inicio - 1, v.size(), v);
    return l;
}

bool Escreve(const QString& arquivo, const QStringList& linhas, QString* erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *erro = arquivo + QStringLiteral(": ") + f.errorString();
        return false;
    }
    f.write(ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return true;
}

}  // namespace

bool PreencheContratoDemo(BaseDados& b, const QString& pasta, QString* erro)
{
    const QString dir = Instalacao::caminhoReal(pasta) + QStringLiteral("/remessas");
    if (!QDir().mkpath(dir)) {
        *erro = QStringLiteral("Não foi possível criar ") + dir;
        return false;
    }
    const QDate hoje = QDate::currentDate();
    QStringList l400{Poe(QString(400, QLatin1Char(' ')), 1, QStringLiteral("01REMESSA01COBRANCA"))};
    QStringList l240{Poe(QString(240, QLatin1Char(' ')), 1, QStringLiteral("04100000"))};
    for (const TituloDemo& t : kTitulos) {
        const QDate venc = hoje.addDays(t.dias);
        QString d(400, QLatin1Char(' '));
        d = Poe(d, 1, QStringLiteral("1"));
        d = Poe(d, 111, QString::fromLatin1(t.numero));
        d = Poe(d, 121, venc.toString(QStringLiteral("ddMMyy")));
        d = Poe(d, 127, QStringLiteral("%1").arg(t.centavos / 100, 11, 10, QLatin1Char('0')));
        d = Poe(d, 138, QStringLiteral("%1").arg(t.centavos % 100, 2, 10, QLatin1Char('0')));
        d = Poe(d, 151, hoje.toString(QStringLiteral("ddMMyy")));
        d = Poe(d, 221, QString::fromLatin1(t.cnpj));
        d = Poe(d, 235, QString::fromUtf8(t.nome));
        d = Poe(d, 275, QString::fromUtf8(t.endereco));
        d = Poe(d, 315, QStringLiteral("CENTRO"));
        d = Poe(d, 327, QStringLiteral("90010000"));
        d = Poe(d, 335, QStringLiteral("PORTO ALEGRE"));
        d = Poe(d, 350, QStringLiteral("RS"));
        l400 << d;
        QString p(240, QLatin1Char(' '));
        p = Poe(Poe(p, 8, QStringLiteral("3")), 14, QStringLiteral("P"));
        p = Poe(p, 63, QString::fromLatin1(t.numero));
        p = Poe(p, 78, venc.toString(QStringLiteral("ddMMyyyy")));
        p = Poe(p, 86, QStringLiteral("%1").arg(t.centavos / 100, 13, 10, QLatin1Char('0')));
        p = Poe(p, 99, QStringLiteral("%1").arg(t.centavos % 100, 2, 10, QLatin1Char('0')));
        p = Poe(p, 110, hoje.toString(QStringLiteral("ddMMyyyy")));
        QString q(240, QLatin1Char(' '));
        q = Poe(Poe(q, 8, QStringLiteral("3")), 14, QStringLiteral("Q"));
        q = Poe(q, 20, QString::fromLatin1(t.cnpj));
        q = Poe(q, 34, QString::fromUtf8(t.nome));
        q = Poe(q, 74, QString::fromUtf8(t.endereco));
        q = Poe(q, 114, QStringLiteral("CENTRO"));
        q = Poe(q, 129, QStringLiteral("90010"));
        q = Poe(q, 134, QStringLiteral("000"));
        q = Poe(q, 137, QStringLiteral("PORTO ALEGRE"));
        q = Poe(q, 152, QStringLiteral("RS"));
        l240 << p << q;
    }
    l400 << Poe(QString(400, QLatin1Char(' ')), 1, QStringLiteral("9"));
    l240 << Poe(QString(240, QLatin1Char(' ')), 1, QStringLiteral("04199999"));
    if (!Escreve(dir + QStringLiteral("/ALFA-CNAB400.REM"), l400, erro)
        || !Escreve(dir + QStringLiteral("/BETA-CNAB240.REM"), l240, erro))
        return false;

    // The cheques of the edition-155 branch's first aditivo.
    if (!b.garanteDeclarada(QStringLiteral("CheqAdit.DB"), erro))
        return false;
    Consulta a(b, QStringLiteral("SELECT Cod_Aditiv, Contratant FROM Aditivo WHERE Filial = 5 ORDER BY Cod_Aditiv"));
    if (!a.executa(erro) || !a.proximo())
        return true;
    const struct {
        const char* numero;
        double valor;
    } cheques[] = {{"850101", 2500.0}, {"850102", 1234.56}};
    for (const auto& c : cheques)
        if (!b.executa(QStringLiteral("INSERT INTO CheqAdit (Filial, Sistema, Cod_Banco, NumCheque, Emissao, Contratant, Valor, "
                                      "Aditivo) VALUES (5, '1', 1, ?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(c.numero), QDate(2024, 3, 1), a.valor(1), c.valor, a.valor(0)}, erro))
            return false;
    return true;
}
