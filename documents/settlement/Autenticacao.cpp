/*
 * Prints one of two things for a settlement on the text engine: an authentication strip or a
 * second copy of its payment coupon. `imprime` picks one by mode, and both paths start in `abre`,
 * which sets text mode, resets the page number and opens the output. Each path then sets the page
 * size, clears the page, draws, flushes and closes. The strip draws a new number from the branch's
 * CRECFG row before it lays out its single line. The coupon's layout depends on the branch's
 * edition, and `m_twin` changes both the store name and what the strip prints in its title field.
 */
#include "documents/settlement/Autenticacao.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/UniaoLojas.h"

#include <algorithm>

namespace {
// Text parameters are read from the "Norvel" section under the current branch's code, so every
// branch can have its own brand and coupon message.
QString parametro(const char* nome)
{
    return ParametroTexto(QStringLiteral("Norvel"), QString::number(Sessao().CodigoFilial), QString::fromLatin1(nome));
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

bool ImprAutenticacao::imprime(ModoAutenticacao modo)
{
    return modo == ModoAutenticacao::Autenticacao ? ImprimeAutenticacao() : ImprimeSegundaViaCarne();
}

bool ImprAutenticacao::abre()
{
    EstadoImpressao& e = Impressao();
    const int edicao = Sessao().EdicaoFilial;
    // Only the editions that keep the strip in a file get the 'T' destination; the others keep
    // whatever destination is already set.
    if (EdicaoAutenticacaoNoArquivo(edicao))
        e.DestinoImpressao = 'T';
    e.TipoImpressao = 'T';
    Sessao().NumeroPagina = 1;
    AbreImpressao();
    // The output is closed before returning false, so no job stays open after a failed open.
    if (ImpressaoFalhou()) {
        FechaImpressao();
        return false;
    }
    return true;
}

QString ImprAutenticacao::linhaAutenticacao(int numero, const QDate& hoje) const
{
    const QString marca = SemControles(parametro("MarcaAutenticacao"));
    if (marca.isEmpty())
        return {};  // a brand-less edition outputs its strip blank
    // Only the non-twin dialog in the EdicaoAutenticacaoTitulo edition prints the settled title
    // (DuplicataBaixa) in place of the number; the twin always prints the number.
    const bool titulo = Sessao().EdicaoFilial == EdicaoAutenticacaoTitulo && !m_twin;
    // The date and the amount are joined with no space, because the amount's 10-wide field pads
    // its own left side. The amount is ValorBaixa plus JurosBaixa, so a value of 100,00 with 2,50
    // interest prints 102,50.
    return marca + QLatin1Char(' ') + (titulo ? SemControles(m_dados.DuplicataBaixa) : QString::number(numero))
           + QStringLiteral(" RC ") + data(hoje) + FormataPadrao(u"%10.2n", m_dados.ValorBaixa + m_dados.JurosBaixa)
           + QLatin1Char(' ') + QString::number(m_dados.OperadorBaixa);
}

bool ImprAutenticacao::ImprimeAutenticacao()
{
    if (!abre())
        return false;
    QString erro;
    // The number is drawn only after `abre` succeeded, so a failed open uses up no number.
    const qint64 n = ProximaAutenticacao(m_base, Sessao().CodigoFilial, &erro);
    if (n < 0) {
        Sessao().NumeroPagina = 0;  // nothing to write
        FechaImpressao();
        Dialogo().erro(QStringLiteral("Número de autenticação não obtido: ") + erro);
        return false;
    }
    m_numero = static_cast<int>(n);
    EstadoImpressao& e = Impressao();
    e.TamanhoPagina = 5;
    e.ColunasPagina = 40;
    Sessao().LinhaAtual = 1;
    LimpaPagina();
    const QString linha = linhaAutenticacao(m_numero, QDate::currentDate());
    // With no brand the page is flushed blank, but the number drawn above has still been used.
    if (!linha.isEmpty())
        ImprimeTexto(1, 5, linha);
    DescarregaPagina();
    FechaImpressao();
    // The result reflects any failure during flush or close, not only during open.
    return !ImpressaoFalhou();
}

bool ImprAutenticacao::ImprimeSegundaViaCarne()
{
    if (!abre())
        return false;
    EstadoImpressao& e = Impressao();
    // The title edition uses an 80-column, 22-line page for the two-half coupon; every other
    // edition uses 40 by 36.
    e.ColunasPagina = Sessao().EdicaoFilial == EdicaoAutenticacaoTitulo ? 80 : 40;
    e.TamanhoPagina = Sessao().EdicaoFilial == EdicaoAutenticacaoTitulo ? 22 : 36;
    LimpaPagina();
    if (Sessao().EdicaoFilial == EdicaoAutenticacaoTitulo)
        cupom167();
    else
        cupomPadrao();
    DescarregaPagina();
    FechaImpressao();
    return !ImpressaoFalhou();
}

void ImprAutenticacao::cupomPadrao()
{
    const DadosAutenticacao& d = m_dados;
    QString nome = Sessao().NomeFilial;
    // Only the twin in the EdicaoCupomNomeLoja edition shows the store's name, read from the first
    // Filial row of the store's database. If that database's folder gives no base, the name line
    // stays empty.
    if (m_twin && Sessao().EdicaoFilial == EdicaoCupomNomeLoja) {
        nome.clear();
        if (BaseDados* loja = BaseDados::daPasta(PastaLojaRede(Sessao(), EdicaoCupomNomeLoja, d.Loja)))
            nome = Consulta::escalar(*loja, QStringLiteral("SELECT NOME FROM Filial ORDER BY Filial")).toString();
    }
    int n = 3;
    ImprimeTexto(n, 1, SemControles(nome));
    ImprimeTexto(n + 1, 1, QStringLiteral("CARNE DE PAGAMENTO"));
    n += 2;
    // The title's lines: the customer's copy, then again the store's; returns the balance line.
    auto via = [&](int linha) {
        ImprimeTexto(linha++, 1, QStringLiteral("CLIENTE:  ") + QString::number(d.Cod_CliFor));
        ImprimeTexto(linha++, 1, SemControles(d.Nome));
        if (!d.Endereco.isEmpty()) {
            ImprimeTexto(linha++, 1, SemControles(d.Endereco));
            ImprimeTexto(linha++, 1,
                         SemControles(d.Cod_CepEnd + QLatin1Char('-') + d.Bairro.left(14) + QLatin1Char('-')
                                      + d.Cidade.left(13) + QLatin1Char('-') + d.Estado));
        }
        ImprimeTexto(linha++, 1, QStringLiteral("CONTROLE NRO: ") + SemControles(d.Duplicata));
        ImprimeTexto(linha++, 1, QStringLiteral("VENCIMENTO..: ") + data(d.Data_Ven));
        ImprimeTexto(linha, 1, QStringLiteral("VALOR.......: ") + FormataPadrao(u"%10.2n", d.Saldo));
        return linha;
    };
    // From the returned value line n, the message goes on n+2, "RECEBIMENTO" on n+5 and the second
    // copy from n+9. With an address: 13, 16 and 20 to 26, inside the 36-line page.
    n = via(n);
    const QString mensagem = SemControles(parametro("MensagemCupom"));
    if (!mensagem.isEmpty())
        ImprimeTexto(n + 2, 1, mensagem);
    ImprimeTexto(n + 5, 13, QStringLiteral("RECEBIMENTO"));
    via(n + 9);
}

void ImprAutenticacao::cupom167()
{
    const DadosAutenticacao& d = m_dados;
    // Each line prints the same half twice around the fold, once for the customer's side and once
    // for the store's.
    auto linha = [](int n, const QString& metade) {
        ImprimeTexto(n, 1, metade + QStringLiteral("   |  ") + metade);
    };
    // The lines with no text show only the fold: 39 blanks, then '|' in column 40.
    const QString divisor = QString(39, QLatin1Char(' ')) + QLatin1Char('|');
    m_base.garanteDeclarada(QStringLiteral("CRECFG.DB"));
    const Dinheiro taxa = Dinheiro::deVariant(Consulta::escalar(
        m_base, QStringLiteral("SELECT Taxa_Mes FROM CRECFG WHERE Filial = ?"), {Sessao().CodigoFilial}));
    // The name is cut or padded to 36 characters so that the second half starts at the same column
    // on every line.
    linha(3, SemControles(Sessao().NomeFilial).left(36).leftJustified(36));
    linha(4, QString(36, QLatin1Char('-')));
    linha(5, QStringLiteral("PEDIDO: ") + FormataPadrao(u"%6.6d", int64_t(d.Nota)) + QStringLiteral(" PARC:")
                 + SemControles(d.Duplicata.right(1)) + QStringLiteral(" VLR:") + FormataPadrao(u"%9.2n", d.Valor));
    ImprimeTexto(6, 1, divisor);
    linha(7, SemControles(d.Nome).left(28).leftJustified(28) + QStringLiteral("  ")
                 + FormataPadrao(u"%6.6d", int64_t(d.Cod_CliFor)));
    ImprimeTexto(8, 1, divisor);
    // A rate divided by 30 stays within the money range.
    linha(9, QStringLiteral("VCTO:") + data(d.Data_Ven) + QStringLiteral(" JURO ATRASO:")
                 + FormataPadrao(u"%4.2n", taxa.divididoPor(Dinheiro::deInteiro(30), 2)) + QStringLiteral("% AD"));
    ImprimeTexto(10, 1, divisor);
    linha(11, QString(13, QLatin1Char(' ')) + QStringLiteral("Autenticacao") + QString(11, QLatin1Char(' ')));
    for (int i = 12; i <= 16; ++i)
        ImprimeTexto(i, 1, divisor);
}

// The failure value -1 lies outside the valid number range, so the caller can tell it apart from a
// real number by testing n < 0.
qint64 ProximaAutenticacao(BaseDados& base, int filial, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("CRECFG.DB"), erro))
        return -1;
    return base.proximoNumero(QStringLiteral("CRECFG"), {QStringLiteral("Filial")}, {filial}, QStringLiteral("Nro_Autent"), erro);
}
