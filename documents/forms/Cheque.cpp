/*
 * Builds a bank cheque as raw printer bytes and prints it. ModelosCheque holds fixed layouts,
 * indexed by DadosCheque::modelo. TextoCheque turns one layout, the parsed date, the amount in
 * words and the branch city into the byte stream. EmissaoCheque::imprime checks the fields and
 * reads the branch header. It asks for the printer only once per reinicia, then writes the bytes
 * chunk by chunk, so a print failure stops further writing.
 */
#include "documents/forms/Cheque.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "core/ValorPorExtenso.h"
#include "documents/forms/CamposDigitados.h"

#include <algorithm>

const QList<ModeloCheque>& ModelosCheque()
{
    // The order sets the indexes that imprime checks against d.modelo. The third layout has
    // fimCidade 0, so its city is placed after brancosCidade blanks and padded to larguraCidade
    // instead.
    static const QList<ModeloCheque> modelos{
        {"Banespa", 84, 19, 91, 6, 94, 94, 75, 0, 0, "   ", 9, 11},
        {"Brasil", 89, 18, 95, 4, 109, 109, 73, 0, 0, "   ", 11, 11},
        {"Outro", 86, 13, 100, 3, 100, 110, 0, 55, 18, "  ", 7, 14},
    };
    return modelos;
}

namespace {
// A negative count, such as a city longer than fimCidade, gives an empty string.
QString brancos(int n) { return QString(std::max(n, 0), QLatin1Char(' ')); }
}  // namespace

QByteArray TextoCheque(const ModeloCheque& m, const DadosCheque& d, const QDate& data, const QString& palavras,
                       const QString& cidade, int edicao)
{
    // For the first layout, slice 1 asks FatiaExtenso for positions 1 to 91 and slice 2 for 92 to
    // 185. Slice 2 is then filled with '#' up to 94 characters.
    const QString fatia1 = FatiaExtenso(palavras, 1, m.larguraFatia1, QLatin1Char('#'));
    const QString fatia2 = FatiaExtenso(palavras, m.larguraFatia1 + 1, m.larguraFatia1 + m.caracteresFatia2, QLatin1Char('#'))
                               .leftJustified(m.larguraFatia2, QLatin1Char('#'));
    // With a positive fimCidade the city is right-aligned. For the first layout's 75 and a
    // 9-letter city, 66 blanks come before it.
    QString linhaData = m.fimCidade > 0 ? brancos(m.fimCidade - static_cast<int>(cidade.size())) + cidade
                                        : brancos(m.brancosCidade) + cidade.leftJustified(m.larguraCidade);
    linhaData += QString::fromLatin1(m.antesDia) + FormataPadrao(u"%2.2d", int64_t(data.day())) + brancos(m.brancosAposDia)
                 + NomeMes(data.month(), 9) + brancos(m.brancosAposMes) + FormataPadrao(u"%4.4d", int64_t(data.year()));
    const QString linhas[] = {
        brancos(m.brancosValor) + QStringLiteral("#####") + FormataPadrao(u"%14.2n", d.valor).trimmed() + QStringLiteral("#####"),
        QStringLiteral(" "),
        brancos(m.brancosFatia1) + fatia1,
        QStringLiteral(" "),
        brancos(m.brancosFatia2) + fatia2,
        QStringLiteral(" "),
        brancos(m.brancosFatia2) + SemControles(d.para),
        QStringLiteral(" "),
        linhaData,
    };
    QByteArray b;
    b += ImpESC;
    b += '0';
    b += ImpSI;
    for (const QString& l : linhas)
        b += ParaWindows1252(l) + "\r\n";
    // Fifteen closing lines follow the nine layout lines. Only the 8th carries text, the
    // observation cut to 90 characters, and only in EdicaoObservacaoCheque.
    for (int i = 1; i <= 15; ++i)
        b += (i == 8 && edicao == EdicaoObservacaoCheque ? ParaWindows1252(brancos(10) + SemControles(d.observacao).left(90))
                                                         : QByteArray(" "))
             + "\r\n";
    b += ImpESC;
    b += '2';
    return b;
}

bool EmissaoCheque::imprime(const DadosCheque& d)
{
    // Also catches the unchosen -1.
    if (d.modelo < 0 || d.modelo >= ModelosCheque().size()) {
        Dialogo().mensagem(QStringLiteral("Você deve escolher o banco!"));
        return false;
    }
    QDate data;
    if (!DataDigitada(d.data, &data) || !ValorNaoNegativo(d.valor))
        return false;
    const QString palavras = ValorPorExtenso(d.valor);
    DadosEmitente filial;
    QString erro;
    if (!CabecalhoEmpresa(BaseDados::Norvel(), Sessao().CodigoFilial, &filial, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (!m_dialogoMostrado) {
        EscolheImpressora();
        m_dialogoMostrado = true;
    }
    // Raw lines need the text output open, whatever mode the dialog was left in.
    Impressao().TipoImpressao = 'T';
    AbreImpressao();
    const QByteArray bytes = TextoCheque(ModelosCheque().at(d.modelo), d, data, palavras, filial.cidade, Sessao().EdicaoFilial);
    // ESC "0" SI and each line as it is written, flushed.
    qsizetype de = 0;
    while (de < bytes.size() && !ImpressaoFalhou()) {
        // The first chunk is the three control bytes. Each later chunk runs up to and including
        // the next CRLF, and a tail without one is written whole.
        qsizetype fim = de == 0 ? 3 : bytes.indexOf("\r\n", de);
        fim = fim < 0 ? bytes.size() : (de == 0 ? fim : fim + 2);
        EscreveImpressao(bytes.mid(de, fim - de));
        de = fim;
    }
    FechaImpressao();
    // The output is closed even after a failure. The result reports whether any write failed.
    return !ImpressaoFalhou();
}
