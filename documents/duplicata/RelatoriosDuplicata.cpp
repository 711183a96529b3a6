/*
 * Builds the band reports that print duplicatas on paper forms. RegistroDuplicata turns one
 * title's context into a row map whose keys the bands read. RelatorioDuplicata chooses a layout by
 * code and first fills each row with customer texts through completaComCliente. Code 172 gets the
 * small rep1 form, code 198 gets the plain-A4 form with the customer's phone, and codes 65 and 111
 * get the A4 form with the branch's own logo and letterhead. Any other code returns nullptr. All
 * positions are written in millimetres and converted to pixels.
 */
#include "documents/duplicata/RelatoriosDuplicata.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/RelatorioBandas.h"
#include "core/ValorPorExtenso.h"

#include <QImage>
#include <QPainter>

namespace {
// Report positions are millimetres; the report layer works in screen pixels.
constexpr double PxPorMm = 96.0 / 25.4;
// Converts at 96 px per 25.4 mm, so 25.4 mm becomes 96 px and 10 mm about 37.8 px.
double mm(double v) { return v * PxPorMm; }
// The box width defaults to 90 mm and the height to 5 mm, which is one line of text at these font
// sizes.
QRectF area(double x, double y, double largura = 90, double altura = 5) { return {mm(x), mm(y), mm(largura), mm(altura)}; }

QFont fonte(int pontos, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));  // in place of Arial
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

// Reads a text setting filed under the session's branch code and strips control characters, so
// setting values can go straight onto the form.
QString parametro(const char* nome)
{
    return SemControles(ParametroTexto(QStringLiteral("Norvel"), QString::number(Sessao().CodigoFilial), QString::fromLatin1(nome)));
}

// A null amount prints as empty text rather than zero; this is how ValorNota disappears for the
// layout without invoice value.
QString valor(const QVariant& v) { return v.isNull() ? QString() : FormataPadrao(u"%0.2n", Dinheiro::deVariantOuMarca(v)); }
// An invalid or missing date prints as empty text.
QString data(const QVariant& v)
{
    const QDate d = Consulta::dataDe(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The band step's texts, computed once per row from its customer.
void completaComCliente(BaseDados& base, QList<QVariantMap>& registros, bool comFone)
{
    // The payment-town setting is read once and shared by every row.
    const QString praca = parametro("CidadePracaRelatorio");
    // One query object is reused, with one SELECT run for each row.
    Consulta c(base);
    for (QVariantMap& r : registros) {
        c.defineSql(QStringLiteral("SELECT NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, COD_CEPEND, END_COB, "
                                   "NUM_COB, COMPLCOB, CID_COB, EST_COB, COD_CEPCOB, CGC, INSC_EST, DDDFone1, TELEFONE1 "
                                   "FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                    {r.value(QStringLiteral("Filial")), r.value(QStringLiteral("Cod_Clifor"))});
        // k stays empty when the query fails or the customer is missing, so every v() lookup below
        // returns an empty string.
        QVariantMap k;
        if (c.executa() && c.proximo())
            for (const char* n : {"NOME", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "ESTADO", "COD_CEPEND",
                                  "END_COB", "NUM_COB", "COMPLCOB", "CID_COB", "EST_COB", "COD_CEPCOB", "CGC", "INSC_EST",
                                  "DDDFone1", "TELEFONE1"})
                k.insert(QString::fromLatin1(n).toUpper(), SemControles(c.texto(QString::fromLatin1(n))));
        auto v = [&](const char* n) { return k.value(QString::fromLatin1(n)).toString(); };
        // A filled billing street switches street, number, complement, city, state and postcode to
        // the billing columns together, so address parts are never mixed.
        const bool cob = !v("END_COB").isEmpty();
        r[QStringLiteral("C_NOME")] = v("NOME");
        // For example, street "Rua A", number "10" and an empty complement give "Rua A, 10 " with
        // a trailing space.
        r[QStringLiteral("C_ENDERECO")] = k.isEmpty() ? QString()
                                          : cob ? v("END_COB") + QStringLiteral(", ") + v("NUM_COB") + QLatin1Char(' ') + v("COMPLCOB")
                                                : v("ENDERECO") + QStringLiteral(", ") + v("NUMERO") + QLatin1Char(' ') + v("COMPLEMENTO");
        const QString cidade = cob ? v("CID_COB") : v("CIDADE");
        r[QStringLiteral("C_CIDADE")] = cidade;
        r[QStringLiteral("C_ESTADO")] = cob ? v("EST_COB") : v("ESTADO");
        r[QStringLiteral("C_CEP")] = cob ? v("COD_CEPCOB") : v("COD_CEPEND");
        r[QStringLiteral("C_BAIRRO")] = v("BAIRRO");  // always the main district
        // No "OU" left hanging when either town is missing.
        r[QStringLiteral("C_PRACA")] = k.isEmpty() || praca.trimmed().isEmpty() ? cidade
                                       : cidade.trimmed().isEmpty()             ? praca
                                                                                : cidade + QStringLiteral(" OU ") + praca;
        r[QStringLiteral("C_CGC")] = v("CGC");
        r[QStringLiteral("C_INSC_EST")] = v("INSC_EST");
        // Only layout 198 asks for the phone. A filled area code gives "(11)55551234"; otherwise
        // the bare number is used.
        if (comFone)
            r[QStringLiteral("C_FONE")] = v("DDDFONE1").isEmpty() ? v("TELEFONE1")
                                                                  : QLatin1Char('(') + v("DDDFONE1") + QLatin1Char(')') + v("TELEFONE1");
        // The amount in words is built from the row's Valor, so RegistroDuplicata must have set it
        // before this runs.
        r[QStringLiteral("C_EXTENSO")] =
            QuebraExtenso(ValorPorExtenso(Dinheiro::deVariant(r.value(QStringLiteral("Valor")))));
    }
}

// Returns the element so that comValor or comData can attach a formatter to it; the default
// alignment is top-left.
ElementoBanda& campo(Banda& b, const QRectF& a, const char* nome, const QFont& f, Qt::Alignment al = Qt::AlignLeft | Qt::AlignTop)
{
    return b.campo(a, QString::fromLatin1(nome), f, al);
}

// The amount in words: wrapped inside its fixed box, what does not fit is cut.
void extenso(Banda& b, const RelatorioBandas* r, const QRectF& a, const QFont& f)
{
    // The text is read from the report's current row at paint time through r. The clip keeps words
    // that overflow the box from printing over the lines below it.
    b.desenho(
        a,
        [r](QPainter& p, const QRectF& area) {
            p.setClipRect(area);
            p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, r->valor(QStringLiteral("C_EXTENSO")).toString());
        },
        f);
}

// Each helper attaches the matching formatter, so raw row values reach the page formatted.
void comValor(ElementoBanda& e) { e.formata = valor; }
void comData(ElementoBanda& e) { e.formata = data; }

// A 212 by 150 mm form with a 5 mm margin and one 129.4 mm detail band per title, all in 10 pt;
// only the data is printed, without captions or frame.
std::unique_ptr<RelatorioBandas> rep1(const QList<QVariantMap>& registros)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Duplicatas");
    r->tamanhoPagina = QSizeF(mm(212), mm(150));
    r->margem = mm(5);
    Banda& b = r->adicionaBanda(TipoBanda::Detalhe, mm(129.4));
    const QFont f = fonte(10);
    comData(campo(b, area(140.2, 34.4), "Data_Emi", f));
    campo(b, area(28.8, 51.3), "Nota", f);
    comValor(campo(b, area(70.4, 51.3, 28), "Valor", f));
    campo(b, area(100.0, 51.3), "Duplicata", f);
    comData(campo(b, area(136.3, 51.3), "Data_Ven", f));
    // The percentage is right-aligned in a box ending at 57.9 mm, so the fixed "%" drawn at 58.7
    // mm sits just after its last digit.
    comValor(campo(b, area(42.6, 58.7, 15.3), "Per_Desc", f, Qt::AlignRight | Qt::AlignTop));
    b.texto(area(58.7, 58.7), QStringLiteral("%"), f);
    comValor(campo(b, area(86.3, 58.7, 40), "Vlr_Desc", f));
    comData(campo(b, area(128.6, 58.7), "Data_Desc", f));
    campo(b, area(49.2, 68.5, 150), "C_NOME", f);
    campo(b, area(49.2, 73.6, 150), "C_ENDERECO", f);
    campo(b, area(49.2, 78.6, 75), "C_CIDADE", f);
    campo(b, area(126.2, 78.6, 50), "C_CEP", f);
    campo(b, area(177.0, 78.6, 20), "C_ESTADO", f);
    campo(b, area(49.2, 83.3, 150), "C_PRACA", f);
    campo(b, area(49.2, 88.4, 80), "C_CGC", f);
    campo(b, area(131.8, 88.4, 60), "C_INSC_EST", f);
    extenso(b, r.get(), area(56.1, 95.5, 139.9, 12.1), f);
    // Rows are attached after the band is complete, as in relatorioA4.
    r->defineRegistros(registros);
    return r;
}

// What tells the three plain-A4 forms apart.
struct FormaA4 {
    // Chooses both the picture's source and how it is drawn; see the drawing lambda below.
    bool logoDaFilial = false;  // Filial.DB's Logomarca, stretched; else the picture setting, centred
    // Picks the letterhead variant with a 12 pt name, where the e-mail shares the phone line.
    bool timbreQuenital = false;
    // Used only by the other letterhead: it adds a separate e-mail line.
    bool email = false;
    // When false, the invoice-value caption and field are left out.
    bool valorNota = true;
    // When false, the customer phone caption and field are left out.
    bool foneSacado = true;
    // X position of the state field, which differs by 0.3 mm between branches.
    double xEstado = 168.5;
};

// A 10 mm margin with one 140.2 mm detail band per title, holding letterhead, logo, data fields,
// captions and frame lines.
std::unique_ptr<RelatorioBandas> relatorioA4(BaseDados& base, const FormaA4& forma, const QList<QVariantMap>& registros)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Duplicatas");
    r->margem = mm(10);
    Banda& b = r->adicionaBanda(TipoBanda::Detalhe, mm(140.2));
    // The left margin is 5 mm: every position moves 5 mm left of the common 10 mm margin.
    const double dx = -5;
    // Every position goes through a, so a(55.0, …) lands at 50 mm from the margin.
    auto a = [&](double x, double y, double w = 90, double h = 5) { return area(x + dx, y, w, h); };
    const QFont f7 = fonte(7), f8 = fonte(8), f8n = fonte(8, true), f10 = fonte(10);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop, centro = Qt::AlignHCenter | Qt::AlignTop;

    // The letterhead: of the company's record, only what is filled in, so that a company whose
    // address is still to come prints no caption, comma or dash alone.
    DadosEmitente e;
    // Fills e with the branch's company data, which is the fallback for each letterhead line.
    CabecalhoEmpresa(base, Sessao().CodigoFilial, &e);
    // A filled setting always replaces the composed line.
    auto ou = [](const QString& t, const QString& padrao) { return t.isEmpty() ? padrao : t; };
    // Blank parts are dropped and the rest trimmed. For example, street "Rua X", an empty number
    // and district "Centro" give "Rua X - Centro".
    auto junta = [](std::initializer_list<QString> partes, const QString& separador) {
        QStringList r;
        for (const QString& p : partes)
            if (!p.trimmed().isEmpty())
                r << p.trimmed();
        return r.join(separador);
    };
    // Only a filled value keeps its caption, so an empty fax prints no "Fax: ".
    auto rotulo = [](const QString& texto, const QString& valor) {
        return valor.trimmed().isEmpty() ? QString() : texto + valor.trimmed();
    };
    const QString nome = ou(parametro("CabecalhoDuplicataNome"), e.nome);
    const QString rua = ou(parametro("CabecalhoDuplicataRua"),
                           junta({junta({e.rua, e.numero}, QStringLiteral(", ")), e.bairro}, QStringLiteral(" - ")));
    const QString fone = ou(parametro("CabecalhoDuplicataFone"),
                            junta({rotulo(QStringLiteral("Fone: "), e.fone), rotulo(QStringLiteral("Fax: "), e.fax)}, QStringLiteral("  ")));
    const QString cnpj = ou(parametro("CabecalhoDuplicataCnpj"),
                            junta({rotulo(QStringLiteral("CNPJ: "), e.cnpj), rotulo(QStringLiteral("Insc. Est.: "), e.inscricao)},
                                  QStringLiteral("  ")));
    const QString cep = ou(parametro("CabecalhoDuplicataCep"), junta({e.cep, e.cidade, e.estado}, QStringLiteral(" - ")));
    // The e-mail comes from the setting only; it has no fallback from the company record.
    const QString email = parametro("CabecalhoDuplicataEmail");
    if (forma.timbreQuenital) {
        b.texto(a(53.7, 6.9, 130.2, 6), nome, fonte(12, true), centro);
        b.texto(a(55.0, 14.8, 127.3), junta({fone, email}, QStringLiteral("  ")), f10, centro);
        b.texto(a(55.0, 19.3, 127.3), rua, f10, centro);
        b.texto(a(55.0, 23.8, 127.3), cep, f10, centro);
        b.texto(a(55.0, 28.3, 127.3), cnpj, f10, centro);
    } else {
        b.texto(a(57.1, 6.1, 123.0, 7), nome, fonte(16, true), centro);
        b.texto(a(55.0, 14.6, 127.3), rua, f10, centro);
        b.texto(a(55.0, 19.1, 127.3), fone, f10, centro);
        b.texto(a(55.0, 23.5, 127.3), cnpj, f10, centro);
        if (forma.email)
            b.texto(a(55.0, 28.0, 127.3), email, f10, centro);
    }
    QImage logo;
    if (forma.logoDaFilial)
        logo.loadFromData(Consulta::escalar(base, QStringLiteral("SELECT Logomarca FROM Filial WHERE Filial = ?"),
                                            {Sessao().CodigoFilial})
                              .toByteArray());
    else if (const QString arquivo = parametro("LogoDuplicata"); !arquivo.isEmpty())
        logo.load(arquivo);
    if (!logo.isNull()) {
        // The branch logo is stretched to fill its box. The picture from the setting keeps its
        // aspect ratio and is centred: a 200×100 image in the roughly 177×113 px box becomes about
        // 177×88 and is centred vertically.
        const bool estica = forma.logoDaFilial;
        b.desenho(forma.logoDaFilial ? a(4.2, 4.8, 47.1, 30.2) : a(4.2, 4.8, 46.8, 29.9), [logo, estica](QPainter& p, const QRectF& r) {
            if (estica) {
                p.drawImage(r, logo);
                return;
            }
            QSizeF s = logo.size().scaled(r.size().toSize(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), logo);
        });
    }

    // Captions use texto and data uses campo; both are positioned through a, so they share the 5
    // mm shift.
    b.texto(a(141.6, 38.9), QStringLiteral("EMISSÃO:"), f10);
    comData(campo(b, a(159.8, 38.9, 25), "Data_Emi", f10));
    b.texto(a(6.3, 45.8, 20), QStringLiteral("FATURA"), f7);
    if (forma.valorNota) {
        b.texto(a(39.4, 45.8, 14), QStringLiteral("VALOR R$"), f7);
        comValor(campo(b, a(36.5, 52.4, 15.3), "ValorNota", f10, direita));
    }
    b.texto(a(56.9, 45.8, 30), QStringLiteral("DUPLICATA Nº"), f7);
    b.texto(a(101.9, 45.8, 14), QStringLiteral("VALOR R$"), f7);
    b.texto(a(118.8, 45.8, 20), QStringLiteral("VENCIMENTO"), f7);
    b.texto(a(141.0, 50.5, 42.9), QStringLiteral("PARA USO DA"), f10, centro);
    b.texto(a(141.0, 59.0, 42.9), QStringLiteral("INSTITUIÇÃO FINANCEIRA"), f10, centro);
    campo(b, a(6.3, 52.4, 19), "Nota", f10);
    campo(b, a(56.9, 52.4, 30), "Duplicata", f10);
    // The value's right edge is the one the form gives; its width grows to the left.
    comValor(campo(b, a(106.1 - 20, 52.4, 8.2 + 20), "Valor", f10, direita));
    comData(campo(b, a(118.8, 52.4, 20), "Data_Ven", f10));
    b.texto(a(5.8, 59.5, 40), QStringLiteral("DESCONTO DE R$"), f10);
    comValor(campo(b, a(46.0, 59.5, 25), "Vlr_Desc", f10));
    comValor(campo(b, a(72.2, 59.5, 15.3), "Per_Desc", f10, direita));
    b.texto(a(88.4, 59.5, 5), QStringLiteral("%"), f10);
    b.texto(a(105.3, 59.5, 12), QStringLiteral("ATÉ: "), f10);
    comData(campo(b, a(115.9, 59.5, 22), "Data_Desc", f10));
    b.texto(a(5.8, 64.3, 40), QStringLiteral("COND.ESPECIAIS: "), f10);
    b.texto(a(31.2, 71.2, 24), QStringLiteral("Nome do Sacado: "), f8);
    campo(b, a(55.0, 71.2, 71), "C_NOME", f8n);
    b.texto(a(126.7, 71.2, 11), QStringLiteral("Código: "), f8);
    campo(b, a(137.6, 71.2, 45), "Cod_Clifor", f8n);
    b.texto(a(40.7, 76.2, 15), QStringLiteral("Endereço: "), f8);
    campo(b, a(55.0, 76.2, 72), "C_ENDERECO", f8n);
    b.texto(a(127.8, 76.2, 10), QStringLiteral("Bairro: "), f8);
    campo(b, a(137.6, 76.2, 47), "C_BAIRRO", f8n);
    b.texto(a(41.3, 81.2, 14), QStringLiteral("Município: "), f8);
    campo(b, a(55.0, 81.2, 74), "C_CIDADE", f8n);
    b.texto(a(130.4, 81.2, 8), QStringLiteral("Cep: "), f8);
    campo(b, a(137.6, 81.2, 20), "C_CEP", f8n);
    b.texto(a(157.7, 81.2, 11), QStringLiteral("Estado: "), f8);
    // Uses the per-branch x so that the state lines up on each branch's paper.
    campo(b, a(forma.xEstado, 81.2, 10), "C_ESTADO", f8n);
    b.texto(a(33.6, 86.0, 22), QStringLiteral("Praça de Pagto: "), f8);
    campo(b, a(55.0, 86.0, 73), "C_PRACA", f8n);
    if (forma.foneSacado) {
        b.texto(a(129.1, 86.0, 9), QStringLiteral("Fone: "), f8);
        campo(b, a(137.6, 86.0, 47), "C_FONE", f8n);
    }
    // The caption is wider than the room the form leaves before its value: it ends a space short
    // of the value instead of running under it or touching it.
    b.texto(a(37.0, 91.0, 16.7), QStringLiteral("Insc. CNPJ"), f8, Qt::AlignRight | Qt::AlignTop);
    campo(b, a(55.0, 91.0, 57), "C_CGC", f8n);
    b.texto(a(112.2, 91.0, 26), QStringLiteral("Inscrição Estadual: "), f8);
    campo(b, a(137.6, 91.0, 47), "C_INSC_EST", f8n);
    b.texto(a(31.5, 97.4, 20.6), QStringLiteral("VALOR POR"), f8n, centro);
    b.texto(a(31.5, 101.6, 20.6), QStringLiteral("EXTENSO"), f8n, centro);
    extenso(b, r.get(), a(56.1, 96.8, 128.3, 9.5), f10);
    b.texto(a(39.7, 108.0, 146),
            QStringLiteral("Reconheço(cemos) a exatidão desta duplicata de VENDA MERCANTIL, na importância acima,"), f10);
    // The settings AceiteDuplicata2 and AceiteDuplicata3 can replace the acceptance text; by
    // default the payee is the company name from the record.
    b.texto(a(31.2, 112.2, 154), ou(parametro("AceiteDuplicata2"), QStringLiteral("que pagarei(emos) a ") + e.nome + QStringLiteral(", ou à sua ordem na praça")), f10);
    b.texto(a(31.2, 116.4, 154), ou(parametro("AceiteDuplicata3"), QStringLiteral("e vencimento indicados.")), f10);
    b.texto(a(39.7, 127.0, 70), QStringLiteral("EM:                /               /"), f10);
    b.texto(a(62.2, 131.5, 30), QStringLiteral("Data do Aceite"), f8);
    b.texto(a(115.9, 127.0, 70), QStringLiteral("___________________________________"), f10);
    b.texto(a(134.1, 131.5, 40), QStringLiteral("Assinatura do Sacado"), f8);

    // The frame.
    auto h = [&](double x, double y, double c) { b.linha(mm(x + dx), mm(y), mm(x + dx + c), mm(y)); };
    auto v = [&](double x, double y, double c) { b.linha(mm(x + dx), mm(y), mm(x + dx), mm(y + c)); };
    for (const auto& l : {std::array<double, 3>{3.2, 3.7, 182.6}, {3.2, 35.5, 182.6}, {3.2, 37.6, 182.6}, {3.2, 43.9, 182.6},
                          {3.2, 50.3, 136.0}, {3.2, 58.7, 136.0}, {3.2, 69.3, 182.6}, {29.9, 95.8, 155.8},
                          {29.9, 106.9, 155.8}, {3.2, 136.0, 182.6}})
        h(l[0], l[1], l[2]);
    for (const auto& l : {std::array<double, 3>{3.2, 3.7, 32.0}, {51.9, 3.7, 32.0}, {185.5, 3.7, 32.0}, {185.5, 37.6, 98.7},
                          {3.2, 37.6, 98.7}, {29.9, 69.3, 66.9}, {25.7, 71.4, 59.5}, {25.7, 71.4, 62.7},
                          {26.2, 43.9, 15.1}, {54.0, 43.9, 15.1}, {88.4, 43.9, 15.1}, {138.9, 43.9, 25.7},
                          {116.4, 43.9, 15.1}, {53.7, 95.8, 11.4}})
        v(l[0], l[1], l[2]);
    // Rows are attached only after the band is fully built.
    r->defineRegistros(registros);
    return r;
}
}  // namespace

// Maps the upper-case keys of the title to the mixed-case names that the bands read. Valor,
// Per_Desc and Vlr_Desc become doubles, and Vlr_Desc comes from ValorDescontoDuplicata. For layout
// ModeloRelatorioSemValorNota, ValorNota is null, so valor() prints it blank.
QVariantMap RegistroDuplicata(const ContextoDuplicata& c, int codigo)
{
    const QVariantMap& t = c.titulo;
    const Dinheiro valorTitulo = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
    const double perDesc = Dinheiro::deVariant(t.value(QStringLiteral("PER_DESC"))).paraDouble();
    QVariantMap r{
        {QStringLiteral("Filial"), t.value(QStringLiteral("FILIAL"))},
        {QStringLiteral("Data_Emi"), t.value(QStringLiteral("DATA_EMI"))},
        {QStringLiteral("Nota"), t.value(QStringLiteral("NOTA"))},
        {QStringLiteral("Valor"), valorTitulo.paraDouble()},
        {QStringLiteral("Duplicata"), t.value(QStringLiteral("DUPLICATA"))},
        {QStringLiteral("Data_Ven"), t.value(QStringLiteral("DATA_VEN"))},
        {QStringLiteral("Per_Desc"), perDesc},
        {QStringLiteral("Vlr_Desc"), ValorDescontoDuplicata(c).paraDouble()},
        {QStringLiteral("Data_Desc"), c.DataLimiteDesconto},
        {QStringLiteral("Cod_Clifor"), t.value(QStringLiteral("COD_CLIFOR"))},
        {QStringLiteral("ValorNota"), codigo == ModeloRelatorioSemValorNota ? QVariant() : t.value(QStringLiteral("VALOR_NOTA"))},
    };
    return r;
}

std::unique_ptr<RelatorioBandas> RelatorioDuplicata(BaseDados& base, int codigo, const QList<QVariantMap>& registros)
{
    // Works on a copy, because completaComCliente adds the C_ keys to each row.
    QList<QVariantMap> linhas = registros;
    // The customer table is declared before completaComCliente runs its queries against it.
    base.garanteDeclarada(QStringLiteral("Clifor.DB"));
    if (codigo == 172) {
        completaComCliente(base, linhas, false);
        return rep1(linhas);
    }
    if (codigo == 198) {
        completaComCliente(base, linhas, true);
        // The branch name is upper-cased before the check, so the match ignores case; a match
        // turns on the e-mail line and moves the state field to 168.8 mm.
        const bool quavi = Sessao().NomeFilial.toUpper().contains(QStringLiteral("QUAVI"));
        FormaA4 f;
        f.email = quavi;
        f.xEstado = quavi ? 168.8 : 168.5;
        return relatorioA4(base, f, linhas);
    }
    // Both codes share one form: branch logo, the alternative letterhead, and no invoice value or
    // customer phone.
    if (codigo == 65 || codigo == 111) {
        completaComCliente(base, linhas, false);
        FormaA4 f;
        f.logoDaFilial = true;
        f.timbreQuenital = true;
        f.valorNota = false;
        f.foneSacado = false;
        return relatorioA4(base, f, linhas);
    }
    // Any other code gets nullptr, which callers must check.
    return nullptr;
}
