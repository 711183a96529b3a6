/*
 * Builds the printed SPC forms as banded letter-size reports: a one-customer remittance sheet, an
 * inclusion form shared by title entries (model 2) and returned-cheque entries (model 3), and an
 * exclusion bulletin. Each builder reads customer rows from Clifor joined to Clifor2, and branch
 * rows from Filial, into QVariantMap records whose keys are the field names the bands print. It
 * then lays out bands in page units and hands the records over with defineRegistros. A database
 * failure returns nullptr with the message in `erro`; a missing row only leaves its fields empty.
 * PracaSpc and PracaCamaraSpc give the "city - state" line printed under the headings.
 */
#include "collection/bureaus/FormulariosSpc.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/RelatorioBandas.h"

#include <QPainter>

namespace {

// Every form text uses this one family; `pt` is the point size, which may be fractional, as with
// the 7.5 of the declaration lines.
QFont fonte(double pt, bool negrito = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// A 1-unit black outline with no fill, drawn through the band's drawing callback at the band
// coordinates of `r`.
void moldura(Banda& b, const QRectF& r)
{
    b.desenho(r, [](QPainter& p, const QRectF& a) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(a);
    });
}

// A box with its caption small at the top left and the field below it.
void caixa(Banda& b, double x, double y, double w, double h, const QString& legenda, const QString& campo = {})
{
    // The caption takes an 11-high strip at 6 pt, and the field fills the rest, h - 12, inset 4 on
    // each side. With h = 34 the field box starts at y + 11 and is 22 high. Without `campo` the
    // box stays empty, leaving room for handwriting.
    moldura(b, QRectF(x, y, w, h));
    b.texto(QRectF(x + 3, y + 1, w - 6, 11), legenda, fonte(6));
    if (!campo.isEmpty())
        b.campo(QRectF(x + 4, y + 11, w - 8, h - 12), campo, fonte(9), Qt::AlignLeft | Qt::AlignVCenter);
}

// A small tick box with its caption on the right; `campo` (when given) prints its mark.
void quadrinho(Banda& b, double x, double y, const QString& legenda, const QString& campo = {})
{
    // A 12 by 12 square. The caption starts 16 to its right and 1 higher, so its 14-high strip is
    // centred on the square.
    moldura(b, QRectF(x, y, 12, 12));
    if (!campo.isEmpty())
        b.campo(QRectF(x, y, 12, 12), campo, fonte(8, true), Qt::AlignCenter);
    b.texto(QRectF(x + 16, y - 1, 120, 14), legenda, fonte(8), Qt::AlignLeft | Qt::AlignVCenter);
}

// "Rótulo:" in bold and the field after it on one line.
void rotulado(Banda& b, double x, double y, double wRotulo, double w, const QString& rotulo, const QString& campo)
{
    // `w` is the whole width, label included. For example, rotulado(det, 6, y, 44, 500, ...) puts
    // the label at 6..50 and the field at 50..506.
    b.texto(QRectF(x, y, wRotulo, 14), rotulo, fonte(8, true));
    b.campo(QRectF(x + wRotulo, y, w - wRotulo, 14), campo, fonte(9));
}

// Each caption sits 12 below the previous one, starting 2 under the line. Two captions therefore
// take y + 2 and y + 14.
void linhaAssinatura(Banda& b, double x, double y, double w, const QStringList& legendas)
{
    b.linha(x, y, x + w, y);
    for (int i = 0; i < legendas.size(); ++i)
        b.texto(QRectF(x, y + 2 + 12 * i, w, 12), legendas[i], fonte(7), Qt::AlignHCenter | Qt::AlignTop);
}

// A value that Consulta::dataDe cannot turn into a valid date prints as an empty string.
QString data(const QVariant& v)
{
    const QDate d = Consulta::dataDe(v);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A null column prints as nothing rather than "0".
QString numero(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toLongLong()); }

// Street + ", " + number; nothing when the row has neither.
QString endereco(const QString& rua, const QString& num) { return rua.isEmpty() && num.isEmpty() ? QString() : rua + QStringLiteral(", ") + num; }

// The column name is passed as Latin-1. The value is trimmed and then passed through SemControles.
QString texto(const Consulta& c, const char* campo) { return SemControles(c.texto(QString::fromLatin1(campo)).trimmed()); }

// Fills the Credora* keys from the session branch's row. It returns false only when the
// declaration or the query fails. When no row is found it returns true and leaves the map
// unchanged.
bool leFilial(BaseDados& base, QVariantMap* f, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("Filial.DB"), erro))
        return false;
    Consulta c(base, QStringLiteral("SELECT NOME, FIL_ENDERE, FIL_NUMERO, FIL_CIDADE, FIL_ESTADO, FIL_FONE FROM Filial WHERE Filial = ?"),
               {Sessao().CodigoFilial});
    if (!c.executa(erro))
        return false;
    // Without a row, the creditor boxes of the forms print empty.
    if (c.proximo()) {
        (*f)[QStringLiteral("Credora")] = texto(c, "NOME");
        (*f)[QStringLiteral("CredoraEndereco")] = endereco(texto(c, "FIL_ENDERE"), numero(c.valor(QStringLiteral("FIL_NUMERO"))));
        (*f)[QStringLiteral("CredoraCidade")] = texto(c, "FIL_CIDADE");
        (*f)[QStringLiteral("CredoraEstado")] = texto(c, "FIL_ESTADO");
        (*f)[QStringLiteral("CredoraFone")] = texto(c, "FIL_FONE");
    }
    return true;
}

// The customer's fields that the forms print, by the forms' field names; empty when missing.
bool leCliente(BaseDados& base, qint64 codigo, QVariantMap* r, QString* erro)
{
    // Both tables must be declared because the query joins them.
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), erro) || !base.garanteDeclarada(QStringLiteral("Clifor2.DB"), erro))
        return false;
    // The LEFT JOIN keeps a customer that has no Clifor2 row. Its Clifor2 columns are then null
    // and print empty through texto, numero and data.
    Consulta c(base,
               QStringLiteral("SELECT c.NOME, c.CGC, c.ENDERECO, c.NUMERO, c.BAIRRO, c.CIDADE, c.ESTADO, c.COD_CEPEND, c.TELEFONE1, "
                              "k.Sexo, k.DATANASC, k.CART_IDEN, k.Org_EmisRg, k.LOCALNASC, k.NOMEPAI, k.NOMEMAE FROM Clifor c "
                              "LEFT JOIN Clifor2 k ON k.Filial = c.Filial AND k.Cod_Clifor = c.Cod_Clifor "
                              "WHERE c.Filial = ? AND c.Cod_Clifor = ?"),
               {Sessao().CodigoFilial, codigo});
    if (!c.executa(erro))
        return false;
    (*r)[QStringLiteral("Codigo")] = QString::number(codigo);
    // A missing customer is not an error.
    if (!c.proximo())
        return true;
    (*r)[QStringLiteral("Nome")] = texto(c, "NOME");
    (*r)[QStringLiteral("CPF")] = texto(c, "CGC");
    (*r)[QStringLiteral("Endereco")] = endereco(texto(c, "ENDERECO"), numero(c.valor(QStringLiteral("NUMERO"))));
    (*r)[QStringLiteral("Bairro")] = texto(c, "BAIRRO");
    (*r)[QStringLiteral("Cidade")] = texto(c, "CIDADE");
    (*r)[QStringLiteral("Estado")] = texto(c, "ESTADO");
    (*r)[QStringLiteral("CEP")] = texto(c, "COD_CEPEND");
    (*r)[QStringLiteral("Telefone")] = texto(c, "TELEFONE1");
    (*r)[QStringLiteral("Sexo")] = texto(c, "Sexo") == QLatin1String("M") ? QStringLiteral("MASCULINO") : QStringLiteral("FEMININO");
    (*r)[QStringLiteral("DataNasc")] = data(c.valor(QStringLiteral("DATANASC")));
    (*r)[QStringLiteral("Identidade")] = numero(c.valor(QStringLiteral("CART_IDEN")));
    (*r)[QStringLiteral("OrgEmissor")] = texto(c, "Org_EmisRg");
    (*r)[QStringLiteral("Naturalidade")] = texto(c, "LOCALNASC");
    (*r)[QStringLiteral("Pai")] = texto(c, "NOMEPAI");
    (*r)[QStringLiteral("Mae")] = texto(c, "NOMEMAE");
    return true;
}

// Returns the branch state and writes the city through `cidade`. No error target is given, so a
// failed lookup goes unreported. It leaves the map empty, and both values come back empty.
QString cidadeEstadoFilial(BaseDados& base, QString* cidade)
{
    const QVariantMap f = [&] {
        QVariantMap m;
        leFilial(base, &m, nullptr);
        return m;
    }();
    *cidade = f.value(QStringLiteral("CredoraCidade")).toString();
    return f.value(QStringLiteral("CredoraEstado")).toString();
}

// The declaration in upper case, one entry per printed row in the inclusion form's footer. Each
// row is 13 high from y = 22, so the eighth row ends at 22 + 13 × 8 = 126, inside the 150-high
// footer.
const char* const kDeclaracao[] = {"RESPONSABILIZAMO-NOS POR ESTE",  "REGISTRO DE DÉBITO NO SPC E PELA", "VERACIDADE DOS DADOS, BEM COMO POR",
                                   "SEU IMEDIATO CANCELAMENTO APÓS O", "PAGAMENTO DO MESMO. DECLARAMOS",   "AINDA QUE O(A) DEVEDOR(A) FOI",
                                   "PREVIAMENTE COMUNICADO(A) POR ESCRITO", "SOBRE ESTE REGISTRO."};

// Every form is letter-sized. Callers take page width minus both margins as the usable width L for
// their layout.
std::unique_ptr<RelatorioBandas> novoRelatorio(const QString& titulo)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = titulo;
    r->tamanhoPagina = PaginaCarta;
    return r;
}

// The inclusion form of models 2 and 3: a page header with the place and the associate's code,
// one detail per entry (sections A, B and C), the declaration in the page footer.
std::unique_ptr<RelatorioBandas> formularioInclusao(BaseDados& base, const QString& codigoAssociada, const QList<QVariantMap>& entradas)
{
    auto rel = novoRelatorio(QStringLiteral("Formulário para Inclusão no SPC"));
    // L is the usable width; the right-hand boxes are placed from it.
    const double L = rel->pagina().width() - 2 * rel->margem;
    const QString praca = PracaSpc(base);

    // A page header, so the SPC heading, the place line and the associate's code repeat on every
    // page.
    Banda& cab = rel->adicionaBanda(TipoBanda::CabecalhoPagina, 120);
    cab.texto(QRectF(0, 0, 230, 34), QStringLiteral("S    P    C"), fonte(22, true), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(0, 38, 230, 16), QStringLiteral("Serviço de Proteção ao Crédito"), fonte(9, true), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(0, 56, 230, 16), praca, fonte(9), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(240, 8, 330, 18), QStringLiteral("FORMULÁRIO PARA INCLUSÃO DE REGISTROS"), fonte(10, true), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(240, 26, 330, 18), QStringLiteral("NOS CADASTROS DE CRÉDITO E CHEQUES"), fonte(10, true), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(240, 60, 330, 16), QStringLiteral("Código Associada: ") + codigoAssociada, fonte(9), Qt::AlignHCenter | Qt::AlignTop);
    caixa(cab, L - 160, 0, 160, 100, QStringLiteral("Uso SPC - Carimbo"));

    // The 370 is only the starting height; the layout below replaces it with the height actually
    // used.
    Banda& det = rel->adicionaBanda(TipoBanda::Detalhe, 370);
    double y = 0;
    // Each section bar is a grey 16-high strip. It advances y by 20, leaving a 4-unit gap before
    // the section's content.
    const auto secao = [&](const QString& t) {
        det.desenho(QRectF(0, y, L, 16), [](QPainter& p, const QRectF& a) { p.fillRect(a, QColor(220, 220, 220)); p.setPen(Qt::black); p.drawRect(a); });
        det.texto(QRectF(4, y + 1, L - 8, 14), t, fonte(9, true), Qt::AlignLeft | Qt::AlignVCenter);
        y += 20;
    };
    secao(QStringLiteral("A - Dados Cadastrais do Cliente"));
    // The frame starts 2 above the first row and covers the seven label rows: six steps of 18 plus
    // a final 28 make 136, and 136 + 2 is 138.
    moldura(det, QRectF(0, y - 2, L, 138));
    rotulado(det, 6, y, 44, 500, QStringLiteral("Nome:"), QStringLiteral("Nome"));
    rotulado(det, 520, y, 46, L - 526, QStringLiteral("Código:"), QStringLiteral("Codigo"));
    y += 18;
    rotulado(det, 6, y, 60, 180, QStringLiteral("Dt.Nasc.:"), QStringLiteral("DataNasc"));
    rotulado(det, 200, y, 30, 200, QStringLiteral("C.I.:"), QStringLiteral("Identidade"));
    rotulado(det, 420, y, 66, L - 426, QStringLiteral("CPF/CNPJ:"), QStringLiteral("CPF"));
    y += 18;
    rotulado(det, 6, y, 44, L - 12, QStringLiteral("Mãe:"), QStringLiteral("Mae"));
    y += 18;
    rotulado(det, 6, y, 44, L - 12, QStringLiteral("Pai:"), QStringLiteral("Pai"));
    y += 18;
    rotulado(det, 6, y, 64, 480, QStringLiteral("End.Res.:"), QStringLiteral("Endereco"));
    rotulado(det, 500, y, 46, L - 506, QStringLiteral("Bairro:"), QStringLiteral("Bairro"));
    y += 18;
    rotulado(det, 6, y, 50, 380, QStringLiteral("Cidade:"), QStringLiteral("Cidade"));
    rotulado(det, 400, y, 50, 120, QStringLiteral("Estado:"), QStringLiteral("Estado"));
    rotulado(det, 540, y, 36, L - 546, QStringLiteral("CEP:"), QStringLiteral("CEP"));
    y += 18;
    rotulado(det, 6, y, 70, 360, QStringLiteral("Afiançado:"), QStringLiteral("Afiancado"));
    rotulado(det, 380, y, 84, L - 386, QStringLiteral("Observações:"), QStringLiteral("Observacoes"));
    y += 28;

    secao(QStringLiteral("B - Cadastro Crédito"));
    {
        // Six equal columns; the last one takes L - 5w so that the row ends exactly at L.
        const double w = L / 6;
        moldura(det, QRectF(0, y, w, 34));
        // The caption is a record field rather than fixed text. Model 2 prints "Conta/Contrato"
        // and model 3 prints "Conta/Contato".
        det.campo(QRectF(3, y + 1, w - 6, 11), QStringLiteral("LegendaConta"), fonte(6));
        det.campo(QRectF(4, y + 11, w - 8, 22), QStringLiteral("Conta"), fonte(9), Qt::AlignLeft | Qt::AlignVCenter);
        caixa(det, w, y, w, 34, QStringLiteral("Valor do Débito"), QStringLiteral("ValorDebito"));
        caixa(det, 2 * w, y, w, 34, QStringLiteral("Data da Compra"), QStringLiteral("DataCompra"));
        caixa(det, 3 * w, y, w, 34, QStringLiteral("Data do Atraso"), QStringLiteral("DataAtraso"));
        // The caption holds both choices. Only the first tick box, the buyer's, carries a field
        // (XComprador); model 2 sets it to "X" and model 3 leaves it unset, so the box stays
        // blank. The second box has no field.
        caixa(det, 4 * w, y, w, 34, QStringLiteral("Comprador         Fiador"));
        moldura(det, QRectF(4 * w + 12, y + 15, 12, 12));
        det.campo(QRectF(4 * w + 12, y + 15, 12, 12), QStringLiteral("XComprador"), fonte(8, true), Qt::AlignCenter);
        moldura(det, QRectF(4 * w + 80, y + 15, 12, 12));
        caixa(det, 5 * w, y, L - 5 * w, 34, QStringLiteral("p/ Uso SPC/Ficha Nº"));
        y += 44;
    }
    secao(QStringLiteral("C - Cadastro Cheques"));
    {
        const double w = L / 6;
        caixa(det, 0, y, w, 34, QStringLiteral("Nº Banco"), QStringLiteral("Banco"));
        caixa(det, w, y, w, 34, QStringLiteral("Nº Agência"), QStringLiteral("Agencia"));
        caixa(det, 2 * w, y, w, 34, QStringLiteral("Nº Cheque"), QStringLiteral("Cheque"));
        caixa(det, 3 * w, y, w, 34, QStringLiteral("Valor Cheque"), QStringLiteral("ValorCheque"));
        caixa(det, 4 * w, y, w, 34, QStringLiteral("Data Emissão"), QStringLiteral("EmissaoCheque"));
        caixa(det, 5 * w, y, L - 5 * w, 34, QStringLiteral("Motivo/Devolução"), QStringLiteral("Motivo"));
        y += 44;
    }
    // The height follows the layout: 20 (section A) + 136 + 20 (B) + 44 + 20 (C) + 44 = 284, plus
    // 6 gives 290.
    det.altura = y + 6;
    det.molduraBase = true;

    // The page footer repeats the associate's signature line, the declaration and the processing
    // box on each page.
    Banda& rod = rel->adicionaBanda(TipoBanda::RodapePagina, 150);
    linhaAssinatura(rod, 0, 90, 220, {QStringLiteral("Associada"), QStringLiteral("Carimbo e Assinatura")});
    rod.texto(QRectF(240, 6, 290, 14), QStringLiteral("DECLARAÇÃO:"), fonte(8, true));
    for (int i = 0; i < int(std::size(kDeclaracao)); ++i)
        rod.texto(QRectF(240, 22 + 13 * i, 290, 13), QString::fromUtf8(kDeclaracao[i]), fonte(7.5));
    caixa(rod, L - 170, 6, 170, 130, QStringLiteral("Processamento SPC"));

    // One detail band per map. Model 2 passes an empty list when its title is not found.
    rel->defineRegistros(entradas);
    return rel;
}

}  // namespace

// Starts from the branch's own city and state. Only in the EdicaoCidadeSpc edition does a
// non-blank CidadeSPC parameter replace the city; the state always comes from the branch. When the
// branch lookup fails, the result is just " - ".
QString PracaSpc(BaseDados& base)
{
    QString cidade;
    const QString estado = cidadeEstadoFilial(base, &cidade);
    const DadosSessao& s = Sessao();
    if (s.EdicaoFilial == EdicaoCidadeSpc) {
        const QString c = ParametroTexto(QStringLiteral("Norvel"), s.CodigoFilialTexto, QStringLiteral("CidadeSPC")).trimmed();
        if (!c.isEmpty())
            cidade = c;
    }
    return cidade + QStringLiteral(" - ") + estado;
}

// A non-blank CidadeCamaraSPC parameter replaces the whole line, state included. Otherwise the
// line is the branch's city and state, with no check of the edition.
QString PracaCamaraSpc(BaseDados& base)
{
    const QString linha =
        ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CidadeCamaraSPC")).trimmed();
    if (!linha.isEmpty())
        return linha;
    QString cidade;
    const QString estado = cidadeEstadoFilial(base, &cidade);
    return cidade + QStringLiteral(" - ") + estado;
}

// A single record that merges the customer fields with the branch's Credora* fields, because
// leFilial writes into the same map. Either failure returns nullptr.
std::unique_ptr<RelatorioBandas> FichaSpc1(BaseDados& base, int codClifor, const TitulosSpc1& titulos, QString* erro)
{
    QVariantMap r;
    if (!leCliente(base, codClifor, &r, erro) || !leFilial(base, &r, erro))
        return nullptr;
    // Ticks the Devedor box; the Avalista box has no field and stays blank.
    r[QStringLiteral("Devedor")] = QStringLiteral("X");
    r[QStringLiteral("Documentos")] = titulos.documentos;
    r[QStringLiteral("DataVenda")] = titulos.dataVenda.toString(QStringLiteral("dd/MM/yyyy"));
    // The due date is always the sale date plus 30 days, so a sale on 15/01/2024 gives 14/02/2024.
    r[QStringLiteral("DataVencimento")] = titulos.dataVenda.addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    // The formatted amount is trimmed to drop the padding of the 14-wide format.
    r[QStringLiteral("Valor")] = FormataPadrao(u"%14.2n", titulos.total).trimmed();

    auto rel = novoRelatorio(QStringLiteral("Remessa para SPC"));
    const double L = rel->pagina().width() - 2 * rel->margem;
    // The starting height is replaced at the end by the height actually used.
    Banda& b = rel->adicionaBanda(TipoBanda::Detalhe, 900);
    const double h = 32;
    double y = 0;
    quadrinho(b, 0, y + 4, QStringLiteral("Devedor"), QStringLiteral("Devedor"));
    quadrinho(b, 120, y + 4, QStringLiteral("Avalista"));
    y += 26;
    // Lays out one row of boxes, each `h` high. A negative width means "to the right edge": the
    // box gets L - x. In {540, -1}, for example, the second box spans 540..L. Every call puts the
    // negative width last.
    const auto linha = [&](const QList<std::tuple<double, QString, QString>>& caixas) {
        double x = 0;
        for (const auto& [w, legenda, campo] : caixas) {
            caixa(b, x, y, w < 0 ? L - x : w, h, legenda, campo);
            x += w;
        }
        y += h;
    };
    using C = std::tuple<double, QString, QString>;
    linha({C{540, QStringLiteral("Nome (Sem Abreviatura)"), QStringLiteral("Nome")}, C{-1, QStringLiteral("Sexo"), QStringLiteral("Sexo")}});
    linha({C{540, QStringLiteral("Registrar na Cidade de"), QStringLiteral("Cidade")}, C{-1, QStringLiteral("Estado"), QStringLiteral("Estado")}});
    linha({C{110, QStringLiteral("Data Nascimento"), QStringLiteral("DataNasc")}, C{140, QStringLiteral("Identidade"), QStringLiteral("Identidade")},
           C{90, QStringLiteral("Órg.Expedidor"), QStringLiteral("OrgEmissor")}, C{170, QStringLiteral("CPF"), QStringLiteral("CPF")},
           C{-1, QStringLiteral("Naturalidade"), QStringLiteral("Naturalidade")}});
    linha({C{L / 2, QStringLiteral("Nome do Pai"), QStringLiteral("Pai")}, C{-1, QStringLiteral("Nome da Mãe"), QStringLiteral("Mae")}});
    linha({C{-1, QStringLiteral("Endereço"), QStringLiteral("Endereco")}});
    linha({C{200, QStringLiteral("Bairro"), QStringLiteral("Bairro")}, C{240, QStringLiteral("Cidade"), QStringLiteral("Cidade")},
           C{60, QStringLiteral("Estado"), QStringLiteral("Estado")}, C{100, QStringLiteral("CEP"), QStringLiteral("CEP")},
           C{-1, QStringLiteral("Telefone"), QStringLiteral("Telefone")}});
    // The extra 10 separates the debtor block from the creditor block.
    y += 10;
    linha({C{-1, QStringLiteral("Empresa Credora"), QStringLiteral("Credora")}});
    linha({C{340, QStringLiteral("Endereço"), QStringLiteral("CredoraEndereco")}, C{220, QStringLiteral("Cidade"), QStringLiteral("CredoraCidade")},
           C{60, QStringLiteral("Estado"), QStringLiteral("CredoraEstado")}, C{-1, QStringLiteral("Telefone"), QStringLiteral("CredoraFone")}});
    // Boxes with an empty field name print only their caption, for handwriting.
    linha({C{-1, QStringLiteral("Empresa Financiada"), QString()}});
    y += 10;
    // "Documentos": the kinds' tick boxes and the list of titles.
    caixa(b, 0, y, L, 54, QStringLiteral("Documentos"));
    quadrinho(b, 8, y + 14, QStringLiteral("Duplicata"));
    quadrinho(b, 108, y + 14, QStringLiteral("Carnê"));
    quadrinho(b, 208, y + 14, QStringLiteral("Contrato"));
    quadrinho(b, 308, y + 14, QStringLiteral("Cheque"));
    // The titles' list goes under the kind tick boxes; none of those boxes is ticked.
    b.campo(QRectF(8, y + 32, L - 16, 20), QStringLiteral("Documentos"), fonte(9), Qt::AlignLeft | Qt::AlignVCenter);
    y += 54;
    linha({C{180, QStringLiteral("Data Venda"), QStringLiteral("DataVenda")}, C{180, QStringLiteral("Data Vencimento"), QStringLiteral("DataVencimento")},
           C{-1, QStringLiteral("Valor"), QStringLiteral("Valor")}});
    linha({C{120, QStringLiteral("Banco"), QString()}, C{120, QStringLiteral("Agência"), QString()}, C{100, QStringLiteral("Alinea"), QString()},
           C{160, QStringLiteral("Data Emissão"), QString()}, C{-1, QStringLiteral("Cod.Empr."), QString()}});
    y += 10;
    linha({C{210, QStringLiteral("Registrado em"), QString()}, C{160, QStringLiteral("Visto"), QString()},
           C{210, QStringLiteral("Cancelado em"), QString()}, C{-1, QStringLiteral("Visto"), QString()}});
    y += 20;
    // The declaration of the inclusion form, in mixed case and short lines, with the signatures.
    const QStringList declaracao{QStringLiteral("Declaração:"),
                                 QStringLiteral("Responsabilizamo-nos por este registro"),
                                 QStringLiteral("de débito no SPC e pela veracidade dos"),
                                 QStringLiteral("dados, bem como por seu imediato"),
                                 QStringLiteral("cancelamento após o pagamento do mesmo."),
                                 QStringLiteral("Declaramos ainda que o(a) devedor(a) foi"),
                                 QStringLiteral("previamente comunicado(a) por escrito"),
                                 QStringLiteral("sobre este registro.")};
    for (int i = 0; i < declaracao.size(); ++i)
        b.texto(QRectF(0, y + 14 * i, 300, 14), declaracao[i], fonte(8, i == 0));
    // The place and date lines share one height; the company's signature sits 60 below them.
    linhaAssinatura(b, 330, y + 40, 180, {QStringLiteral(" Local")});
    linhaAssinatura(b, 530, y + 40, L - 530, {QStringLiteral("Data")});
    linhaAssinatura(b, 330, y + 100, L - 330, {QStringLiteral("Carimbo e Assinatura da Empresa")});
    // Leaves room for the last signature line at y + 100 and its caption at y + 102 to y + 114.
    b.altura = y + 130;
    rel->defineRegistros({r});
    return rel;
}

// The customer is read only when the title row exists. A missing title gives a form with no detail
// record. A failed declaration, query or customer read returns nullptr.
std::unique_ptr<RelatorioBandas> FormularioSpc2(BaseDados& base, const ChaveDuplicata& titulo, const QString& codigoAssociada, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("Duplicat.DB"), erro))
        return nullptr;
    Consulta c(base,
               QStringLiteral("SELECT DUPLICATA, VALOR, DATA_ENT, DATA_VEN, AfiancadoSpc, ObsRegSpc FROM Duplicat WHERE ")
               + ChaveDuplicata::condicao(),
               titulo.valores());
    if (!c.executa(erro))
        return nullptr;
    QList<QVariantMap> entradas;
    if (c.proximo()) {
        QVariantMap r;
        if (!leCliente(base, titulo.codClifor, &r, erro))
            return nullptr;
        r[QStringLiteral("Afiancado")] = texto(c, "AfiancadoSpc");
        r[QStringLiteral("Observacoes")] = texto(c, "ObsRegSpc");
        r[QStringLiteral("LegendaConta")] = QStringLiteral("Conta/Contrato");
        r[QStringLiteral("Conta")] = texto(c, "DUPLICATA");
        // VALOR is converted through Dinheiro and printed with its own formatting.
        r[QStringLiteral("ValorDebito")] = Dinheiro::deVariant(c.valor(QStringLiteral("VALOR"))).formata();
        r[QStringLiteral("DataCompra")] = data(c.valor(QStringLiteral("DATA_ENT")));
        r[QStringLiteral("DataAtraso")] = data(c.valor(QStringLiteral("DATA_VEN")));
        // Marks the buyer's tick box; only model 2 sets it.
        r[QStringLiteral("XComprador")] = QStringLiteral("X");
        entradas << r;
    }
    return formularioInclusao(base, codigoAssociada, entradas);
}

// One entry per cheque, with the customer read again for each one. Any failed read drops the whole
// form and returns nullptr. An empty list gives a form with no detail record.
std::unique_ptr<RelatorioBandas> FormularioSpc3(BaseDados& base, const QList<ChequeSpc>& cheques, const QString& codigoAssociada, QString* erro)
{
    QList<QVariantMap> entradas;
    for (const ChequeSpc& ch : cheques) {
        QVariantMap r;
        if (!leCliente(base, ch.cliente, &r, erro))
            return nullptr;
        r[QStringLiteral("Afiancado")] = ch.afiancado;
        r[QStringLiteral("Observacoes")] = ch.observacoes;
        r[QStringLiteral("LegendaConta")] = QStringLiteral("Conta/Contato");
        // The bank number is zero-padded to at least 3 digits: 1 prints "001", and 1234 stays
        // "1234".
        r[QStringLiteral("Banco")] = QString::number(ch.banco).rightJustified(3, QLatin1Char('0'));
        r[QStringLiteral("Agencia")] = ch.agencia;
        r[QStringLiteral("Cheque")] = ch.cheque;
        r[QStringLiteral("ValorCheque")] = ch.valor.formata();
        r[QStringLiteral("EmissaoCheque")] = ch.emissao.toString(QStringLiteral("dd/MM/yyyy"));
        r[QStringLiteral("Motivo")] = ch.motivo;
        entradas << r;
    }
    return formularioInclusao(base, codigoAssociada, entradas);
}

// Each customer is read once and cached by code, so several entries of one customer cost a single
// query. The name and the document come trimmed from the selection; the birth date and the CPF
// come from the customer row.
std::unique_ptr<RelatorioBandas> BoletimExclusaoSpc(BaseDados& base, const QList<RegistroSpc>& selecao, const QString& codigoAssociada,
                                                    QString* erro)
{
    QList<QVariantMap> entradas;
    QHash<qint64, QVariantMap> clientes;
    for (const RegistroSpc& s : selecao) {
        if (!clientes.contains(s.cliente)) {
            QVariantMap c;
            if (!leCliente(base, s.cliente, &c, erro))
                return nullptr;
            clientes.insert(s.cliente, c);
        }
        const QVariantMap& c = clientes[s.cliente];
        entradas << QVariantMap{{QStringLiteral("Nome"), s.nome.trimmed()},
                                {QStringLiteral("DataNasc"), c.value(QStringLiteral("DataNasc"))},
                                {QStringLiteral("CPF"), c.value(QStringLiteral("CPF"))},
                                {QStringLiteral("Documento"), s.documento.trimmed()}};
    }

    auto rel = novoRelatorio(QStringLiteral("Relatório para Exclusão de Cadastro no SPC"));
    const double L = rel->pagina().width() - 2 * rel->margem;
    // The heading's place line is the chamber's, not the one used by the inclusion forms.
    const QString praca = PracaCamaraSpc(base);

    // The heading on the first page only, the footer after the last entry.
    Banda& cab = rel->adicionaBanda(TipoBanda::Titulo, 150);
    // One heading column 200 wide: two bold lines, with the place line under them at y = 34.
    const auto bloco = [&](double x, const QString& a, const QString& b) {
        cab.texto(QRectF(x, 0, 200, 16), a, fonte(10, true), Qt::AlignHCenter | Qt::AlignTop);
        cab.texto(QRectF(x, 16, 200, 16), b, fonte(10, true), Qt::AlignHCenter | Qt::AlignTop);
        cab.texto(QRectF(x, 34, 200, 14), praca, fonte(8), Qt::AlignHCenter | Qt::AlignTop);
    };
    bloco(0, QStringLiteral("CÂMARA DE"), QStringLiteral("DIRIGENTES LOJISTAS"));
    bloco(210, QStringLiteral("SERVIÇO DE"), QStringLiteral("PROTEÇÃO AO CRÉDITO"));
    caixa(cab, L - 200, 0, 200, 110, QStringLiteral("USO DO SPC - Carimbo de recebimento"));
    cab.texto(QRectF(0, 66, 420, 18), QStringLiteral("BOLETIM DE EXCLUSÃO DOS"), fonte(11, true), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(0, 84, 420, 18), QStringLiteral("CADASTROS DE CRÉDITO E CHEQUES"), fonte(11, true), Qt::AlignHCenter | Qt::AlignTop);
    cab.texto(QRectF(0, 112, 420, 16), QStringLiteral("Código Associada: ") + codigoAssociada, fonte(9));
    cab.linha(0, 140, L, 140);

    // Each entry has a frame L - 130 wide and a 122-wide SPC box at L - 122, leaving an 8-unit gap
    // between them.
    Banda& det = rel->adicionaBanda(TipoBanda::Detalhe, 76);
    moldura(det, QRectF(0, 4, L - 130, 66));
    rotulado(det, 6, 8, 44, L - 142, QStringLiteral("Nome:"), QStringLiteral("Nome"));
    rotulado(det, 6, 28, 62, 220, QStringLiteral("Dt.Nasc.:"), QStringLiteral("DataNasc"));
    rotulado(det, 240, 28, 66, L - 376, QStringLiteral("CPF/CNPJ:"), QStringLiteral("CPF"));
    det.texto(QRectF(6, 48, 190, 14), QStringLiteral("CONTA / CONTRATO / CHEQUE"), fonte(8, true));
    det.campo(QRectF(200, 48, L - 336, 14), QStringLiteral("Documento"), fonte(9));
    caixa(det, L - 122, 4, 122, 66, QStringLiteral("USO DO SPC"));

    // Resumo band: the signature and the notes print once, after the last entry.
    Banda& rod = rel->adicionaBanda(TipoBanda::Resumo, 130);
    linhaAssinatura(rod, 0, 70, 240, {QStringLiteral("Associada"), QStringLiteral("Carimbo e Assinatura")});
    rod.texto(QRectF(280, 50, L - 280, 14), QStringLiteral("Para excluir exclusivamente do cadastro de cheques,"), fonte(8));
    rod.texto(QRectF(280, 64, L - 280, 14), QStringLiteral("não é necessário a data de nascimento."), fonte(8));
    rod.texto(QRectF(280, 86, L - 280, 14), QStringLiteral("Retire a confirmação da operação no SPC, após 72 horas."), fonte(8, true));

    rel->defineRegistros(entradas);
    return rel;
}
