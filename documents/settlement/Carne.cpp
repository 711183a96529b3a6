/*
 * Builds and prints the payment booklet of an invoice. `imprime` resets the state, then
 * `leParcelas` reads the invoice's titles into at most ten slots while still counting and
 * totalling all of them. After that it opens the output and walks the slots backwards, adding each
 * coupon to eleven line accumulators through `juntaCupom`. Every four coupons, `ImprimeFaixaCarne`
 * prints a sheet: a fixed 15-column stub with invoice data, followed by the accumulated coupons,
 * after which it clears the accumulators. A namespace-scope initializer installs `imprime` as the
 * `ImpressoraCarne()` hook during static initialization.
 */
#include "documents/settlement/Carne.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"
#include "titles/AutenticacaoBaixa.h"

namespace {
// A piece cut or filled with blanks to its width.
QString largura(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }
QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

CarneNota::CarneNota(const Tabela& nota, const Tabela& cliente) : m_nota(nota), m_cliente(cliente) {}

bool CarneNota::leParcelas()
{
    const DadosSessao& s = Sessao();
    // The titles match the session's branch and system plus the invoice's customer, entry date and
    // number. They are ordered by due date and then title, which fixes the order of the slots.
    Consulta q(m_nota.base(),
               QStringLiteral("SELECT DUPLICATA, VALOR, DATA_VEN, TIPO_VCTO FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                              "AND Cod_Clifor = ? AND DATA_ENT = ? AND Nota = ? ORDER BY DATA_VEN, DUPLICATA"),
               {s.CodigoFilial, s.SistemaAtual, m_nota.inteiro(QStringLiteral("Cod_Clifor")),
                m_nota.data(QStringLiteral("DT_ENTRADA")), m_nota.inteiro(QStringLiteral("Num_Nota"))});
    QString erro;
    // Duplicat is declared before the query runs. On any error the message is shown and `imprime`
    // returns without opening the output.
    if (!m_nota.base().garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro) || !q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    size_t livre = 0;
    while (q.proximo()) {
        const Dinheiro valor = q.dinheiro(QStringLiteral("VALOR"));
        m_totalCompra += valor;
        ++m_quantidade;
        if (livre >= m_parcelas.size())
            continue;  // beyond the tenth: in the total only
        Parcela& p = m_parcelas[livre++];
        // The title is cut to 9 characters, the width of the coupon's "Doc:" field.
        p.titulo = SemControles(q.texto(QStringLiteral("DUPLICATA"))).left(9);
        p.valor = FormataPadrao(u"%13.2n", valor);
        const QString tipo = q.texto(QStringLiteral("TIPO_VCTO"));
        // TIPO_VCTO "P" prints "APRESENT." and "A" prints "A VISTA"; any other value prints the
        // due date.
        p.vencimento = tipo == QLatin1String("P")   ? QStringLiteral("APRESENT.")
                       : tipo == QLatin1String("A") ? QStringLiteral("A VISTA")
                                                    : data(q.data(QStringLiteral("DATA_VEN")));
    }
    return true;
}

void CarneNota::juntaCupom(const Parcela& p)
{
    // Every piece appended here is 16 columns wide: a leading border character and 15 of content.
    // For example, "|Cliente:" (9) plus 6 digits plus a blank makes 16.
    const QString codigo = FormataPadrao(u"%6.6d", m_cliente.inteiro(QStringLiteral("Cod_Clifor")));
    // Each coupon carries only its own left border. `ImprimeFaixaCarne` draws the right edge of
    // the last coupon by replacing its final character.
    m_linhas[Regua] += QStringLiteral("+---------------");
    m_linhas[Vazio] += QLatin1Char('|') + QString(15, QLatin1Char(' '));
    m_linhas[Cliente] += QStringLiteral("|Cliente:") + codigo + QLatin1Char(' ');
    m_linhas[Nome] += QStringLiteral("| ") + largura(SemControles(m_cliente.texto(QStringLiteral("NOME"))), 13) + QLatin1Char(' ');
    m_linhas[Documento] += QStringLiteral("|Doc: ") + largura(p.titulo, 9) + QLatin1Char(' ');
    m_linhas[RotuloVencto] += QStringLiteral("|Data Vencto:   ");
    m_linhas[Vencto] += QStringLiteral("|    ") + largura(p.vencimento, 10) + QLatin1Char(' ');
    m_linhas[RotuloValor] += QStringLiteral("|Valor :        ");
    m_linhas[Valor] += QStringLiteral("| ") + largura(p.valor, 13) + QLatin1Char(' ');
    m_linhas[Pontos] += QLatin1Char('|') + QString(15, QLatin1Char('.'));
    m_linhas[Total] += QStringLiteral("|Tot.:") + QString(9, QLatin1Char('.')) + QLatin1Char(' ');
}

void CarneNota::ImprimeFaixaCarne()
{
    LimpaPagina();
    Sessao().LinhaAtual = 1;
    // The right edge of the last coupon (nothing to close on a sheet without coupons).
    for (int i = 0; i < NAcumuladores; ++i)
        if (!m_linhas[i].isEmpty())
            m_linhas[i].back() = i == Regua ? QLatin1Char('+') : QLatin1Char('|');
    // The stub is padded or cut to 15 columns, so stub plus four 16-column coupons is 79 columns,
    // within the 80-column page.
    const QString margem = QStringLiteral("|              ");
    const QString nome = QStringLiteral("| ") + largura(SemControles(m_cliente.texto(QStringLiteral("NOME"))), 13);
    // Each printed line (2 to 32) is paired with the accumulator whose coupon pieces follow the
    // stub. Cliente through Total appear on 3 to 16 and again on 18 to 31, so every coupon shows
    // twice, once beside blank margins and once beside the invoice data.
    const struct {
        int linha;
        QString esquerda;
        Acumulador acumulador;
    } linhas[] = {
        {2, QStringLiteral("+--------------"), Regua},
        {3, margem, Cliente},
        {4, margem, Nome},
        {5, margem, Vazio},
        {6, margem, Documento},
        {7, margem, Vazio},
        {8, margem, RotuloVencto},
        {9, margem, Vencto},
        {10, margem, Vazio},
        {11, margem, RotuloValor},
        {12, margem, Valor},
        {13, margem, Vazio},
        {14, margem, Pontos},
        {15, margem, Vazio},
        {16, margem, Total},
        {17, margem, Vazio},
        {18, QStringLiteral("|Cliente:") + FormataPadrao(u"%6.6d", m_cliente.inteiro(QStringLiteral("Cod_Clifor"))), Cliente},
        {19, nome, Nome},
        {20, margem, Vazio},
        {21, QStringLiteral("|Nota..:") + FormataPadrao(u"%7.7d", m_nota.inteiro(QStringLiteral("Num_Nota"))), Documento},
        {22, margem, Vazio},
        {23, QStringLiteral("|Data Compra:  "), RotuloVencto},
        {24, QStringLiteral("|    ") + data(m_nota.data(QStringLiteral("DT_EMISSAO"))), Vencto},
        {25, margem, Vazio},
        {26, QStringLiteral("|Valor Compra: "), RotuloValor},
        {27, QLatin1Char('|') + FormataPadrao(u"%14.2n", m_totalCompra), Valor},
        {28, margem, Vazio},
        {29, QStringLiteral("|Vend. : ") + FormataPadrao(u"%6.6d", m_nota.inteiro(QStringLiteral("Cod_Vend1"))), Pontos},
        {30, margem, Vazio},
        {31, QStringLiteral("|Parcelas : ") + FormataPadrao(u"%2.2d", m_quantidade) + QLatin1Char(' '), Total},
        {32, QStringLiteral("+--------------"), Regua},
    };
    for (const auto& l : linhas)
        ImprimeTexto(l.linha, 1, largura(l.esquerda, 15) + m_linhas[l.acumulador]);
    DescarregaPagina();
    // Clearing the accumulators starts the next sheet with no coupons.
    for (QString& a : m_linhas)
        a.clear();
}

void CarneNota::imprime()
{
    EscolheImpressora();
    EstadoImpressao& e = Impressao();
    e.TipoImpressao = 'T';
    e.TamanhoPagina = 33;
    e.ColunasPagina = 80;
    Sessao().NumeroPagina = 1;
    Sessao().LinhaAtual = 1;
    // Resetting slots, totals and count lets a second call start fresh instead of adding to the
    // previous booklet.
    m_parcelas = {};
    m_totalCompra = {};
    m_quantidade = 0;
    for (QString& a : m_linhas)
        a.clear();
    if (!leParcelas())
        return;
    AbreImpressao();
    // From the tenth slot down to the first: the last instalment stands leftmost.
    int cuponsFaixa = 0;
    for (auto p = m_parcelas.rbegin(); p != m_parcelas.rend(); ++p) {
        if (p->titulo.isEmpty())
            continue;
        // The fifth coupon flushes the four before it and then starts a new sheet, counted as 1.
        // With six instalments, the first sheet holds 6, 5, 4 and 3 and the second holds 2 and 1.
        if (++cuponsFaixa > 4) {
            ImprimeFaixaCarne();
            cuponsFaixa = 1;
        }
        juntaCupom(*p);
    }
    // The last sheet is always printed, so an invoice with no titles still gets one sheet with
    // only the stub.
    ImprimeFaixaCarne();
    FechaImpressao();
}

namespace {
// The settlement form lives below this layer and reaches the booklet through its hook.
const bool impressoraRegistrada =
    (ImpressoraCarne() = [](const Tabela& nota, const Tabela& cliente) { CarneNota(nota, cliente).imprime(); }, true);
}  // namespace
