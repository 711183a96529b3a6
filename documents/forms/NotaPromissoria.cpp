/*
 * Fills the promissory-note form. Both typed dates are checked and split into day, month name and
 * year, and the amount is spelled out and padded with asterisks. One 33-by-80 text page is then
 * laid out at fixed form positions and output.
 */
#include "documents/forms/NotaPromissoria.h"

#include "core/CabecalhoEmpresa.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "core/ValorPorExtenso.h"
#include "documents/forms/CamposDigitados.h"

namespace {
struct DataNota {
    QString dia, mes, ano;
};

// DataDigitada must accept the date first; day, month and year are then cut from fixed positions
// of the trimmed text, so this relies on the dd/MM/yyyy layout. On refusal `d` is left untouched.
bool separa(const QString& texto, DataNota* d)
{
    const QString t = texto.trimmed();
    QDate data;
    if (!DataDigitada(t, &data))
        return false;
    d->dia = t.mid(0, 2);
    d->mes = NomeMes(t.mid(3, 2).toInt(), 9);
    d->ano = t.mid(6, 4);
    return true;
}

// Each guarantor and issuer line is cut to 30 characters, so the column starting at 15 ends before
// the one starting at 51.
QString trinta(const QString& t) { return SemControles(t).left(30); }
}  // namespace

bool ImprimeNotaPromissoria(const DadosPromissoria& d)
{
    DataNota venc, emissao;
    if (!separa(d.vencimento, &venc) || !separa(d.dataEmissao, &emissao))
        return false;
    if (!ValorNaoNegativo(d.valor))
        return false;
    // Padding to 130 fills both 65-character lines written below. For example, 100 characters of
    // words get 30 asterisks.
    QString palavras = ValorPorExtenso(d.valor);
    if (palavras.size() < 130)
        palavras += QString(130 - palavras.size(), QLatin1Char('*'));

    EstadoImpressao& e = Impressao();
    DadosSessao& s = Sessao();
    s.NumeroPagina = 1;
    e.TamanhoPagina = 33;
    e.ColunasPagina = 80;
    s.LinhaAtual = 1;
    e.TipoImpressao = 'T';
    AbreImpressao();
    LimpaPagina();
    ImprimeTexto(1, 1, QString(QChar(ImpESC)) + QLatin1Char('2'));
    ImprimeTexto(1, 2, QString(QChar(ImpDC2)));
    ImprimeTexto(6, 13, SemControles(d.numero));
    ImprimeTexto(6, 38, venc.dia);
    ImprimeTexto(6, 44, venc.mes);
    ImprimeTexto(6, 56, venc.ano);
    ImprimeTexto(6, 62, FormataPadrao(u"%14.2n", d.valor));
    ImprimeTexto(8, 15, venc.dia);
    ImprimeTexto(8, 22, venc.mes);
    ImprimeTexto(8, 34, venc.ano);
    ImprimeTexto(9, 12, SemControles(d.para));
    ImprimeTexto(9, 62, SemControles(d.cicPara));
    ImprimeTexto(10, 32, SemControles(d.cidadePagamento));
    ImprimeTexto(12, 12, FatiaExtenso(palavras, 1, 65));
    ImprimeTexto(13, 12, FatiaExtenso(palavras, 66, 130));
    ImprimeTexto(15, 63, FormataPadrao(u"%5.1n", d.juros));
    const QString local = SemControles(d.localEmissao).left(50);
    // The place ends right before column 51: a 10-character place starts at column 41.
    ImprimeTexto(17, 51 - static_cast<int>(local.size()), local);
    ImprimeTexto(17, 54, emissao.dia);
    ImprimeTexto(17, 59, emissao.mes);
    ImprimeTexto(17, 72, emissao.ano);
    const QString avalista[] = {d.avalistaNome, d.avalistaEndereco, d.avalistaCic, d.avalistaCidade};
    const QString emitente[] = {d.emitenteNome, d.emitenteEndereco, d.emitenteCic, d.emitenteCidade};
    for (int i = 0; i < 4; ++i) {
        ImprimeTexto(19 + i, 15, trinta(avalista[i]));
        ImprimeTexto(19 + i, 51, trinta(emitente[i]));
    }
    ImprimeTexto(33, 1, QStringLiteral(" "));
    DescarregaPagina();
    FechaImpressao();
    return !ImpressaoFalhou();
}
