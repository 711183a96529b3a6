/*
 * Prints a generic receipt in any number of copies. EmiteRecibo validates the typed copies, date
 * and amount, reads the branch header and the Clifor row, and uses SistemaAtual to pick which side
 * heads the receipt. corpo then lays out one receipt at a line offset. In graphic receivables,
 * copies are paired on one page: odd copies clear it, even copies are written 33 lines lower and
 * output it, and a lone last odd copy is output after the loop.
 */
#include "documents/forms/Recibo.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Regional.h"
#include "core/ValorPorExtenso.h"
#include "documents/forms/CamposDigitados.h"

#include <algorithm>

namespace {
// The page length of two receipts on one graphic page.
constexpr int LinhasDuasVias = 66;

// Holds what differs between receivables and payables; it is filled once and shared by every copy.
struct Partes {
    DadosEmitente cabecalho;  // lines 3 to 5
    QString nome;             // after "RECEBEMOS DE "
    QString codigo;           // column 54
    QString cidade;           // of the date line
    QString palavras;         // the amount in words, with its fill
};

void corpo(const DadosRecibo& d, const Partes& p, const QDate& data, int deslocamento)
{
    auto em = [deslocamento](int linha, int coluna, const QString& t) { ImprimeTexto(linha + deslocamento, coluna, t); };
    const DadosEmitente& c = p.cabecalho;
    em(3, 1, c.nome);
    em(4, 1, c.endereco + QStringLiteral(" - ") + c.cidade + QLatin1Char('/') + c.estado);
    em(5, 1, QStringLiteral("CNPJ: ") + c.cnpj + QStringLiteral("     Inscr.Est.: ") + c.inscricao + QStringLiteral("     Fone: ") + c.fone);
    em(6, 1, QString(Impressao().ColunasPagina, QLatin1Char('-')));
    em(8, 1, QChar(14) + QString(10, QLatin1Char(' ')) + QStringLiteral("*** R E C I B O ***"));
    em(10, 1, QStringLiteral("RECEBEMOS DE "));
    em(10, 14, p.nome);
    em(10, 54, p.codigo);
    em(11, 1, QStringLiteral("A QUANTIA DE R$"));
    em(11, 22, FormataPadrao(u"%12.2n", d.valor));
    // The words go on three 50-character lines holding characters 1-50, 51-100 and 101-150, which
    // the padding to 150 fills.
    for (int i = 0; i < 3; ++i)
        em(12 + i, 1, FatiaExtenso(p.palavras, 1 + 50 * i, 50 * (i + 1)));
    const QString cheque = SemControles(d.cheque).trimmed();
    const QString banco = SemControles(d.banco).trimmed();
    const QString agencia = SemControles(d.agencia).trimmed();
    if (!cheque.isEmpty())
        em(16, 1, QStringLiteral("MEDIANTE CHEQUE NUM: ") + cheque);
    if (!banco.isEmpty())
        em(17, 1, QStringLiteral("BANCO: ") + banco);
    if (!agencia.isEmpty())
        em(17, 20, QStringLiteral("AGENCIA: ") + agencia);
    em(19, 1, QStringLiteral("REF. PAGTO: ") + SemControles(d.referencia1));
    em(20, 1, SemControles(d.referencia2));
    em(25, 15, data.isValid() ? (p.cidade + QStringLiteral(", ") + TextoDataExtenso(data)).toUpper()
                              : p.cidade + QStringLiteral(",  _____ DE ____________________ DE _______"));
    em(28, 18, QString(32, QLatin1Char('-')));
    em(29, 30, QStringLiteral("Assinatura"));
}
}  // namespace

bool EmiteRecibo(BaseDados& base, const DadosRecibo& d)
{
    DadosSessao& s = Sessao();
    qint64 vias = 0;
    QDate data;
    if (!InteiroDigitado(d.vias, QStringLiteral("Nº Vias"), &vias) || (!d.data.trimmed().isEmpty() && !DataDigitada(d.data, &data))
        || !ValorNaoNegativo(d.valor))
        return false;

    // Who receives and who pays.
    Partes p;
    QString erro;
    // Any system other than "1" is treated as receivables: the branch heads the receipt and the
    // customer is named with a six-digit code. Otherwise the supplier heads it and the branch is
    // named with its CNPJ.
    const bool receber = s.SistemaAtual != QLatin1String("1");
    DadosEmitente filial;
    if (!CabecalhoEmpresa(base, s.CodigoFilial, &filial, &erro) || !base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta c(base,
               QStringLiteral("SELECT NOME, ENDERECO, NUMERO, BAIRRO, COD_CEPEND, CIDADE, ESTADO, CGC, INSC_EST, TELEFONE1, FAX "
                              "FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
               {s.CodigoFilial, d.codClifor});
    if (!c.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QVariantMap clifor;
    // With no matching Clifor row, `clifor` stays empty and the other party is built from an empty
    // map instead of failing.
    if (c.proximo())
        for (const char* campo : {"NOME", "ENDERECO", "NUMERO", "BAIRRO", "COD_CEPEND", "CIDADE", "ESTADO", "CGC", "INSC_EST", "TELEFONE1", "FAX"})
            clifor[QString::fromLatin1(campo)] = c.valor(QString::fromLatin1(campo));
    const DadosEmitente outro = EmitenteDoCliente(clifor);
    if (receber) {
        p.cabecalho = filial;
        p.nome = outro.nome;
        p.codigo = FormataPadrao(u"%6.6d", int64_t(d.codClifor));
        p.cidade = filial.cidade;
    } else {
        p.cabecalho = outro;
        p.nome = filial.nome;
        p.codigo = filial.cnpj;
        p.cidade = outro.cidade;
    }
    QString palavras = ValorPorExtenso(d.valor);
    if (palavras.size() < 150)
        palavras += QString(150 - palavras.size(), QLatin1Char('*'));
    p.palavras = palavras;

    EstadoImpressao& e = Impressao();
    e.LinhasPorPagina = 33;
    EscolheImpressora();
    if (!Dialogo().confirma(QStringLiteral("Confirma Emissao")))
        return false;
    const bool grafico = e.TipoImpressao == 'G';
    s.NumeroPagina = 1;
    e.TamanhoPagina = e.LinhasPorPagina;
    // Two receipts share a graphic page: the second starts on line 34, so the page must hold it.
    if (grafico && receber && vias > 1)
        e.TamanhoPagina = std::max(e.TamanhoPagina, LinhasDuasVias);
    e.ColunasPagina = 80;
    s.LinhaAtual = 0;
    AbreImpressao();

    const QString valorTexto = Formata().numero(d.valor, 0, 2).emTexto();
    const QString log = QStringLiteral("|Clifor: ") + QString::number(d.codClifor) + QLatin1Char('-') + outro.nome
                        + QStringLiteral("|Valor: ") + valorTexto + QStringLiteral("|Data: ") + d.data.trimmed()
                        + QStringLiteral("|Linhas: ") + d.referencia1 + QLatin1Char(' ') + d.referencia2;
    // The loop stops at the first failed output, so later copies are neither printed nor logged.
    for (int k = 1; k <= vias && !ImpressaoFalhou(); ++k) {
        // Three copies in graphic receivables: copy 1 clears the page and writes at offset 0, copy
        // 2 writes at 33 and outputs the page, copy 3 clears and writes, and the check after the
        // loop outputs it.
        const bool segunda = receber && grafico && k % 2 == 0;
        if (!segunda)
            LimpaPagina();
        corpo(d, p, data, segunda ? 33 : 0);
        if (!receber || !grafico || segunda)
            DescarregaPagina();
        GravaLogSistema(s.CodigoFilial, JanelaLogRecibo, QStringLiteral("E"), s.CodigoUsuario, QString(),
                        (receber ? QStringLiteral("Impressao de recibo (CR) ") : QStringLiteral("Impressao de recibo (CP) ")) + log);
    }
    if (receber && grafico && vias % 2 == 1 && !ImpressaoFalhou())
        DescarregaPagina();
    FechaImpressao();
    return !ImpressaoFalhou();
}
