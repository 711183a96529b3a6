/*
 * Lays out and fills the printable boleto page: three stacked copies of one slip (cash slip,
 * payer's receipt, compensation slip) on a single detail band. Each value element is named after
 * its box plus the copy number. The constructor draws lines, labels and empty named texts once.
 * PreencheBoleto then fills them for one boleto through define, which writes to one copy or all
 * three by name. The two drawing callbacks read m_logo and m_barras only when the page is painted,
 * so PreencheBoleto has to run before rendering. Free helpers mask the CNPJ/CPF, pick the bank's
 * logo file and printed code, and build the instruction lines.
 */
#include "collection/boleto/TBoleto.h"

#include "collection/boleto/CodigoBarras.h"
#include "core/Formata.h"
#include "core/Instalacao.h"

#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// Pixels per millimetre at 96 dots per inch; every layout figure below is in millimetres and goes
// through mm() or this factor.
constexpr double PxMm = 96.0 / 25.4;
// Height of one copy; copy n starts at (n − 1) × 95.25 mm.
constexpr double AlturaParte = 95.25;
constexpr double Largura = 200.0;
// Left edge of the right-hand value column, 64.5 mm wide up to Largura.
constexpr double ColunaValor = 135.5;

QRectF mm(double x, double y, double w, double h) { return QRectF(x * PxMm, y * PxMm, w * PxMm, h * PxMm); }

QFont fonte(double pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QString valor(Dinheiro v)
{
    Formata f;
    // Two decimals in a field of 12.
    f.numero(v, 12, 2);
    return f.emTexto();
}

// Element name of a box in one copy: "Vencimento" in copy 3 is "Vencimento3".
QString nome(const QString& caixa, int parte) { return caixa + QString::number(parte); }

}  // namespace

QString MascaraCnpj(const QString& cgc)
{
    // Keeps digits only. Fourteen digits get the CNPJ mask (12.345.678/0001-99) and eleven the CPF
    // mask (123.456.789-01). Any other count returns the input as given, punctuation included.
    QString d;
    for (QChar c : cgc)
        if (c.isDigit())
            d += c;
    if (d.size() == 14)
        return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/')
               + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    if (d.size() == 11)
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    return cgc;
}

QString ArquivoLogoBoleto(const QString& banco)
{
    QString arq;
    if (banco == QLatin1String("001"))
        arq = QStringLiteral("logoBB.jpg");
    else if (banco == QLatin1String("237"))
        arq = QStringLiteral("LogoBradesco.jpg");
    else if (banco == QLatin1String("041"))
        arq = QStringLiteral("logoBanri.jpg");
    else if (banco == QLatin1String("341"))
        arq = QStringLiteral("LogoItau.jpg");
    if (arq.isEmpty())
        return {};
    // Instalacao::caminhoReal maps a fixed installation path for the file; whether the file exists
    // is checked only when the logo is drawn.
    return Instalacao::caminhoReal(QStringLiteral("C:\\Arquivos de Programas\\Norvel\\") + arq);
}

QString CodigoBancoBoleto(const QString& banco)
{
    if (banco == QLatin1String("001"))
        return QStringLiteral("001-9");
    if (banco == QLatin1String("237"))
        return QStringLiteral("237-2");
    if (banco == QLatin1String("041"))
        return QStringLiteral("041-8");
    if (banco == QLatin1String("341"))
        return QStringLiteral("341-7");
    // Other banks leave the code box empty.
    return {};
}

QStringList InstrucoesBoleto(const DadosBoleto& d)
{
    QStringList l;
    if (d.agrupado()) {
        // A grouped slip lists its documents here, since the document number box stays blank. The
        // first follows the label, and up to three more are indented 28 blanks (the label's
        // length) to line up under it. Empty entries are skipped.
        l << QStringLiteral("PAGTO. REF. DUPLICATA NRO : ") + d.ListaDocumentosBoleto[0];
        for (int i = 1; i < 4; ++i)
            if (!d.ListaDocumentosBoleto[i].isEmpty())
                l << QString(28, QLatin1Char(' ')) + d.ListaDocumentosBoleto[i];
    }
    if (!d.PercentualDesconto.zero()) {
        // Checked when the slips were gathered.
        const Dinheiro desc = d.descontoBoleto().value();
        l << QStringLiteral("Desconto de R$ ") + valor(desc) + QStringLiteral(" Ate ")
                 + d.LimiteDescontoBoleto.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (!d.JurosDiaBoleto.zero())
        l << QStringLiteral("Encargos por Dia de Atraso R$ ") + valor(d.JurosDiaBoleto);
    if (d.DiasProtestoBoleto > 0)
        l << QStringLiteral("PROTESTAR ") + QStringLiteral("%1").arg(d.DiasProtestoBoleto, 3)
                 + QStringLiteral(" DIAS APOS O VENCIMENTO");
    if (d.TaxaBancaria > Dinheiro()) {
        Formata f;
        f.numero(d.TaxaBancaria, 6, 2);
        l << QStringLiteral("TAXA BANCARIA DE R$ ") + f.emTexto() + QStringLiteral(" OU NA LOJA SEM TAXA BANCARIA ");
    }
    return l;
}

TBoleto::TBoleto()
{
    m_rel.titulo = QStringLiteral("Boleto");
    m_rel.margem = 5 * PxMm;
    // One band tall enough for all three copies, with a 5 mm margin.
    Banda& b = m_rel.adicionaBanda(TipoBanda::Detalhe, 3 * AlturaParte * PxMm);
    const QFont legenda = fonte(5.5), campo = fonte(8.5);
    // The third copy has no heading on the right; its heading area carries the typeable line.
    const char* titulos[3] = {"Ficha de Caixa", "Recibo do Sacado", ""};
    for (int parte = 1; parte <= 3; ++parte) {
        const double y = (parte - 1) * AlturaParte;
        // Draws a box's label at its top and, when given a name, an empty value text 2.5 mm below
        // it, named for the copy; both are inset 0.8 mm on each side. The borders come from hlinha
        // and vlinha separately.
        const auto caixa = [&](double x, double yy, double w, const char* rotulo, const QString& nomeValor,
                               Qt::Alignment a = Qt::AlignLeft) {
            b.texto(mm(x + 0.8, y + yy + 0.2, w - 1.6, 2.4), QString::fromUtf8(rotulo), legenda);
            if (!nomeValor.isEmpty())
                b.texto(mm(x + 0.8, y + yy + 2.5, w - 1.6, 3.8), {}, campo, a | Qt::AlignVCenter).nome = nome(nomeValor, parte);
        };
        const auto hlinha = [&](double x1, double x2, double yy) { b.linha(x1 * PxMm, (y + yy) * PxMm, x2 * PxMm, (y + yy) * PxMm); };
        const auto vlinha = [&](double x, double y1, double y2) { b.linha(x * PxMm, (y + y1) * PxMm, x * PxMm, (y + y2) * PxMm); };

        // Heading: logo, bank code, heading text (part 3: the typeable line).
        b.desenho(mm(0, y + 1.3, 33.6, 7.4), [this](QPainter& p, const QRectF& r) {
            QImage img;
            if (!m_logo.isEmpty() && QFile::exists(m_logo) && img.load(m_logo))
                p.drawImage(r, img);
        });
        vlinha(34.5, 2.0, 9.3);
        b.texto(mm(36, y + 2.5, 20, 6), {}, fonte(13, true), Qt::AlignLeft | Qt::AlignVCenter).nome = nome(QStringLiteral("CodigoBanco"), parte);
        vlinha(56.5, 2.0, 9.3);
        if (parte < 3)
            b.texto(mm(60, y + 3.5, Largura - 60, 5), QString::fromUtf8(titulos[parte - 1]), fonte(9, true), Qt::AlignRight | Qt::AlignVCenter);
        else
            b.texto(mm(62, y + 2.4, 127.3, 6), {}, fonte(10.5, true), Qt::AlignCenter).nome = nome(QStringLiteral("LinhaDigitavel"), parte);

        // Offsets below the copy's top. Rules above 35.1, and those at 66.8 and 82.0, cross the
        // whole width. Rules at 35.1, 47.6, 60.9 and 74.7 cross only the value column, because the
        // instruction block to their left spans them.
        const double linhas[] = {9.3, 15.9, 22.5, 29.1, 35.1, 47.6, 60.9, 66.8, 74.7, 82.0};
        for (double l : linhas)
            hlinha(l < 35.1 || l == 66.8 || l == 82.0 ? 0 : ColunaValor, Largura, l);
        vlinha(ColunaValor, 9.3, 82.0);
        caixa(0, 9.3, ColunaValor, "Local de Pagamento", QStringLiteral("LocalPagamento"));
        caixa(ColunaValor, 9.3, Largura - ColunaValor, "Vencimento", QStringLiteral("Vencimento"), Qt::AlignRight);
        caixa(0, 15.9, ColunaValor, "Cedente", QStringLiteral("Cedente"));
        caixa(ColunaValor, 15.9, Largura - ColunaValor, "Agência/Código Cedente", QStringLiteral("AgenciaCedente"), Qt::AlignRight);
        // Two rows of five boxes between x = 0 and ColunaValor, each col[i + 1] − col[i] wide: 30
        // → 65 gives 35 mm for "Número do Documento".
        const double col[] = {0, 30, 65, 85, 100, ColunaValor};
        const char* r1[] = {"Data do Documento", "Número do Documento", "Espécie Doc.", "Aceite", "Data do Processamento"};
        const char* n1[] = {"DataDocumento", "NumeroDocumento", "EspecieDoc", "Aceite", "DataProcessamento"};
        const char* r2[] = {"Uso do Banco", "Carteira", "Espécie", "Quantidade", "Valor"};
        const char* n2[] = {"UsoBanco", "Carteira", "Especie", "Quantidade", "Valor"};
        for (int i = 0; i < 5; ++i) {
            caixa(col[i], 22.5, col[i + 1] - col[i], r1[i], QString::fromLatin1(n1[i]));
            caixa(col[i], 29.1, col[i + 1] - col[i], r2[i], QString::fromLatin1(n2[i]));
            // Separators go only between boxes, never at the left edge.
            if (i > 0)
                vlinha(col[i], 22.5, 35.1);
        }
        caixa(ColunaValor, 22.5, Largura - ColunaValor, "Nosso Número", QStringLiteral("NossoNumero"), Qt::AlignRight);
        caixa(ColunaValor, 29.1, Largura - ColunaValor, "(=) Valor do Documento", QStringLiteral("ValorDocumento"), Qt::AlignRight);
        b.texto(mm(0.8, y + 35.3, ColunaValor - 1.6, 2.4),
                QStringLiteral("Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"), legenda);
        b.texto(mm(0.8, y + 38.0, ColunaValor - 1.6, 22.5), {}, fonte(7), Qt::AlignLeft | Qt::AlignTop).nome = nome(QStringLiteral("Instrucoes"), parte);
        // A label plus two value lines named n1 and n2. With the copy number appended, "Mora2" in
        // copy 1 becomes "Mora21", the name that define(..., 1) targets.
        const auto duasLinhas = [&](double yy, const char* rotulo, const QString& n) {
            b.texto(mm(ColunaValor + 0.8, y + yy + 0.2, Largura - ColunaValor - 1.6, 2.4), QString::fromUtf8(rotulo), legenda);
            b.texto(mm(ColunaValor + 0.8, y + yy + 2.8, Largura - ColunaValor - 1.6, 3.8), {}, campo, Qt::AlignRight | Qt::AlignVCenter).nome = nome(n + QLatin1Char('1'), parte);
            b.texto(mm(ColunaValor + 0.8, y + yy + 6.8, Largura - ColunaValor - 1.6, 3.8), {}, campo, Qt::AlignRight | Qt::AlignVCenter).nome = nome(n + QLatin1Char('2'), parte);
        };
        duasLinhas(35.1, "(-) Desconto/Abatimento", QStringLiteral("Desconto"));
        duasLinhas(47.6, "(+) Mora/Multa", QStringLiteral("Mora"));
        caixa(ColunaValor, 60.9, Largura - ColunaValor, "(=) Valor Cobrado", QStringLiteral("ValorCobrado"), Qt::AlignRight);
        // Only copy 2 has this text; for other copies define finds no element and skips it.
        if (parte == 2)
            b.texto(mm(0.8, y + 62.4, ColunaValor - 1.6, 4), {}, fonte(6.5)).nome = nome(QStringLiteral("Atendimento"), parte);
        b.texto(mm(0.8, y + 67.0, 20, 2.4), QStringLiteral("Sacado"), legenda);
        for (int i = 1; i <= 3; ++i)
            b.texto(mm(12, y + 66.9 + (i - 1) * 3.3, ColunaValor - 13, 3.3), {}, fonte(7.5)).nome = nome(QStringLiteral("Sacado%1").arg(i), parte);
        caixa(ColunaValor, 66.8, Largura - ColunaValor, "CPF/CNPJ do Sacado", QStringLiteral("CgcSacado"), Qt::AlignRight);
        caixa(ColunaValor, 74.7, Largura - ColunaValor, "Código de Baixa", QStringLiteral("CodigoBaixa"), Qt::AlignRight);
        // Copy 1 only: the cheque receipt note.
        if (parte == 1) {
            b.texto(mm(0.8, y + 82.4, ColunaValor, 9.5),
                    QStringLiteral("Recebimento através do cheque núm.                             do banco\n"
                                   "Esta quitação só terá validade após o pagamento do cheque pelo\nbanco sacado."),
                    fonte(6.5));
        }
        b.texto(mm(ColunaValor + 0.8, y + 82.2, Largura - ColunaValor - 1.6, 2.4),
                parte == 3 ? QStringLiteral("Autenticação mecânica - Ficha de Compensação") : QStringLiteral("Autenticação mecânica"), legenda);
        // Copies 1 and 2 end in a cut line at 93.5 mm; copy 3 carries the barcode in that place.
        if (parte < 3) {
            b.linha(0, (y + 93.5) * PxMm, Largura * PxMm, (y + 93.5) * PxMm);
        } else {
            b.desenho(mm(0, y + 83.1, LarguraCaixaBarrasMm, AlturaCaixaBarrasMm), [this](QPainter& p, const QRectF& r) {
                // Any text other than 44 characters draws no bars.
                if (m_barras.size() == 44)
                    DesenhaCodigoBarras(p, r, PxMm, m_barras);
            });
        }
    }
}

void TBoleto::define(const QString& caixa, const QString& v, int parte)
{
    // Every element lives on the single band the constructor added. Copy 0 writes all three
    // copies, and a copy lacking the box is skipped.
    Banda& b = m_rel.bandas().front();
    for (int i = 1; i <= 3; ++i)
        if (parte == 0 || parte == i)
            if (ElementoBanda* e = b.elemento(nome(caixa, i)))
                e->texto = v;
}

QString TBoleto::texto(const QString& caixa, int parte) const
{
    // The const_cast only reaches the band for a lookup; no element is written. A copy without
    // such a box gives empty text.
    Banda& b = const_cast<RelatorioBandas&>(m_rel).bandas().front();
    const ElementoBanda* e = b.elemento(nome(caixa, parte));
    return e ? e->texto : QString();
}

void TBoleto::PreencheBoleto(const QString& banco, const DadosBoleto& d, const CamposBoleto& conta,
                             const CedenteBoleto& cedente, const QDate& hoje)
{
    const QString data = QStringLiteral("dd/MM/yyyy");
    // Logo and barcode are kept in members for the drawing callbacks set up in the constructor.
    m_logo = ArquivoLogoBoleto(banco);
    m_barras = d.CodigoBarrasBoleto;
    define(QStringLiteral("CodigoBanco"), CodigoBancoBoleto(banco));
    define(QStringLiteral("LocalPagamento"), d.LocalPagamento);
    define(QStringLiteral("Vencimento"), d.DataVencimento.toString(data));
    define(QStringLiteral("Cedente"), cedente.nome + QStringLiteral(" - CNPJ:") + MascaraCnpj(cedente.cgc));
    define(QStringLiteral("AgenciaCedente"), conta.agenciaBoleto + QStringLiteral(" / ") + conta.codigoCedente);
    // A grouped slip covers several documents listed in the instructions, so date and number stay
    // blank.
    define(QStringLiteral("DataDocumento"), d.agrupado() ? QString() : d.DataEmissao.toString(data));
    define(QStringLiteral("NumeroDocumento"), d.agrupado() ? QString() : d.NumeroDocumento);
    define(QStringLiteral("EspecieDoc"), QStringLiteral("DM"));
    define(QStringLiteral("Aceite"), QStringLiteral("N"));
    define(QStringLiteral("DataProcessamento"), hoje.toString(data));
    // Bradesco with wallet "09" and "000000001235" prints "09/00000000123-5". Itaú with wallet
    // "09" and "00001234-5" prints "109/00001234-5". Other banks print the number as stored.
    QString nosso = d.NossoNumero;
    if (banco == QLatin1String("237"))
        nosso = conta.carteira + QLatin1Char('/') + d.NossoNumero.left(11) + QLatin1Char('-') + d.NossoNumero.mid(11, 1);
    else if (banco == QLatin1String("341"))
        nosso = QStringLiteral("1") + conta.carteira + QLatin1Char('/') + d.NossoNumero;
    define(QStringLiteral("NossoNumero"), nosso);
    // The page is made once and reused, so boxes filled only in some cases are emptied on every
    // call. This has to come before the Mora2 and ValorCobrado lines below, or it would wipe them.
    for (const char* vazio : {"UsoBanco", "Quantidade", "Valor", "CodigoBaixa", "Desconto1", "Desconto2", "Mora1",
                              "Mora2", "ValorCobrado"})
        define(QString::fromLatin1(vazio), {});
    define(QStringLiteral("Carteira"), conta.carteira);
    define(QStringLiteral("Especie"), conta.especie);
    define(QStringLiteral("ValorDocumento"), valor(d.ValorBoleto));
    // A 40,00 slip below an AcrescimoAbaixoDe of 50,00, with Acrescimo 2,50, shows 2,50 and 42,50
    // on copy 1 only; copies 2 and 3 keep those boxes blank.
    if (d.Acrescimo > Dinheiro() && d.ValorBoleto < d.AcrescimoAbaixoDe) {
        define(QStringLiteral("Mora2"), valor(d.Acrescimo), 1);
        define(QStringLiteral("ValorCobrado"), valor(d.ValorBoleto + d.Acrescimo), 1);
    }
    define(QStringLiteral("Instrucoes"), InstrucoesBoleto(d).join(QLatin1Char('\n')));
    // The payer code is zero-padded to six digits: 42 becomes "000042".
    define(QStringLiteral("Sacado1"), d.NomeSacado + QLatin1Char(' ') + QStringLiteral("%1").arg(d.CodigoSacado, 6, 10, QLatin1Char('0')));
    define(QStringLiteral("Sacado2"), d.EnderecoSacado);
    define(QStringLiteral("Sacado3"), d.CepSacado + QLatin1Char(' ') + d.CidadeSacado.trimmed() + QStringLiteral(" / ") + d.EstadoSacado);
    define(QStringLiteral("CgcSacado"), MascaraCnpj(d.CgcSacado));
    // Filled for Banrisul only; for other banks the box is emptied.
    define(QStringLiteral("Atendimento"), banco == QLatin1String("041") ? cedente.atendimentoBanrisul : QString(), 2);
    define(QStringLiteral("LinhaDigitavel"), d.LinhaDigitavel, 3);
    // One record for the one boleto whose boxes were set above.
    m_rel.defineRegistros({QVariantMap()});
}
