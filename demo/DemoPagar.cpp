/*
 * Inserts six payable titles into Duplicat, three on each of two bank accounts, with one title per
 * collection kind "1", "2" and "3" and a computed typeable line in Cod_Barras. Each insert is
 * followed by GravaChaveDois for the same key and due date. Last comes one company parameter row
 * for the factoring branch. The first failure returns false.
 */
#include "DemoPagar.h"

#include "collection/boleto/NossoNumero.h"
#include "core/Consulta.h"
#include "titles/Duplicatas.h"

#include <QDate>

namespace {
// Accounts of the collection demo: 40 is Unibanco (409), 37 Itau (341); 15 is the payee's
// account of the kind-"3" Unibanco title.
constexpr int kContaUnibanco = 40;
constexpr int kContaItau = 37;
constexpr int kContaFavorecido = 15;

struct TituloPagarDemo {
    int conta;
    int fornecedor;
    const char* numero;
    const char* tipo;  // Tipo_Cobranca
    double valor;
    int dias;          // due date from today
};
const TituloPagarDemo kTitulos[] = {
    {kContaUnibanco, 60001, "PG-UNI-1", "1", 1850.00, 10}, {kContaUnibanco, 60002, "PG-UNI-2", "2", 312.45, 12},
    {kContaUnibanco, 60003, "PG-UNI-3", "3", 980.10, 15},  {kContaItau, 60001, "PG-ITA-1", "1", 2200.00, 10},
    {kContaItau, 60002, "PG-ITA-2", "2", 145.90, 12},      {kContaItau, 60003, "PG-ITA-3", "3", 760.00, 15},
};

// A boleto of bank 341 for the value and due date: its valid 47-digit typeable line.
QString linhaDigitavel(double valor, const QDate& vencimento, int n)
{
    // The value in cents, zero-padded to ten digits: 1850.00 gives 0000185000.
    const QString valor10 = QString::number(qRound64(valor * 100)).rightJustified(10, QLatin1Char('0'));
    // The free field is 109, then 4000000 + n padded to eight digits, then a fixed fourteen-digit
    // tail. That makes exactly 25 characters, so left(25) keeps them all; n = 1 gives 10904000001
    // followed by the tail.
    const QString livre = (QStringLiteral("109") + QString::number(4000000 + n).rightJustified(8, QLatin1Char('0'))
                           + QStringLiteral("00571234560000"))
                              .left(25);
    return MontaLinhaDigitavel(QStringLiteral("341"),
                               DVCodigoBarras(QStringLiteral("3419") + FatorVencimento(vencimento) + valor10 + livre));
}
}  // namespace

bool PreenchePagarDemo(BaseDados& b, int filial, int filialFactoring, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("ParametrosEmpresa")}, erro))
        return false;
    const QDate hoje = QDate::currentDate();
    // n counts the titles from 1, so each title gets a different free field and therefore a
    // different line.
    int n = 0;
    for (const TituloPagarDemo& t : kTitulos) {
        const QDate venc = hoje.addDays(t.dias);
        // All titles share system "1" and an entry date five days ago, which is also used as the
        // emission date.
        const ChaveDuplicata k{filial, QStringLiteral("1"), t.fornecedor, QString::fromLatin1(t.numero), hoje.addDays(-5)};
        // True only for PG-UNI-3, kind "3" on account 40. That title alone gets payee bank 15,
        // agency 0057 and account 12345; the others get 0 and empty strings.
        const bool favorecido = qstrcmp(t.tipo, "3") == 0 && t.conta == kContaUnibanco;
        // The 15 placeholders are filled in order. First come the five values of k.valores()
        // (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT). Then come emission, due date, value,
        // balance equal to the value, bank, kind, line and the three payee fields. Dias, document
        // type, history, due kind, user and movement type are literals.
        Consulta q(b,
                   QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, VALOR, Saldo, "
                                  "Dias, Cod_Banco, TDoc_Cod, Cod_Histo, TIPO_VCTO, Usuario, Tipo_Cobranca, TipoMovimento, Cod_Barras, "
                                  "Banco_Favorecido, Ag_Favorecido, Conta_Favorecido) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 1, 1, ' ', 'ADM', ?, '0', ?, ?, ?, ?)"),
                   k.valores()
                       + QVariantList{k.dataEnt, venc, t.valor, t.valor, t.conta, QString::fromLatin1(t.tipo),
                                      linhaDigitavel(t.valor, venc, ++n), favorecido ? kContaFavorecido : 0,
                                      favorecido ? QStringLiteral("0057") : QString(), favorecido ? QStringLiteral("12345") : QString()});
        // GravaChaveDois runs only after the insert succeeded.
        if (!q.executa(erro) || !GravaChaveDois(b, k, venc, erro))
            return false;
    }
    // A single row whose value, 000123, is stored as text.
    Consulta p(b, QStringLiteral("INSERT INTO ParametrosEmpresa (Filial, NomeParametro, DescParametro, ValorStr) VALUES (?, ?, ?, ?)"),
               {filialFactoring, QStringLiteral("CodigoEmpresaSCI"), QStringLiteral("CodigoEmpresaSCI"), QStringLiteral("000123")});
    return p.executa(erro);
}
