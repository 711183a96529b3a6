/*
 * Keeps letter templates in Cartas.db and prints customer letters from them. LinhasTextoCarta
 * normalizes and wraps template text, and ItensCartaTexto uses it to place every text of the text
 * letter. ImprimeCartaTexto spreads those items over as many pages as the last line needs, while
 * RelatorioCarta builds the banded report with one detail row per template line. GravaAvisoCarta
 * stamps the notice level on the titles and posts the customer row in one transaction.
 */
#include "documents/letters/Cartas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Regional.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "titles/RegrasTitulos.h"
#include "titles/ChaveDuplicata.h"
#include "core/UniaoLojas.h"

#include <algorithm>

XEVA_DECLARA_TABELA(Cartas)
{
    return DeclaracaoTabela{
        QStringLiteral("Cartas.db"),
        {CInt("Codigo", true), CText("Descricao", 30), CMemo("Conteudo")},
        {"Codigo"},
        {{QStringLiteral("Descricao"), {"Descricao"}}},
    };
}

int ProximoCodigoCarta(BaseDados& base, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("Cartas.db"), erro))
        return -1;
    // MAX over an empty table is NULL, which gives 1. Codes 1, 2 and 7 give 8, so gaps are not
    // reused.
    const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Codigo) FROM Cartas"), {}, erro);
    if (!v.isValid() && erro && !erro->isEmpty())
        return -1;
    return v.isNull() ? 1 : v.toInt() + 1;
}

QStringList LinhasTextoCarta(const QString& conteudo)
{
    QString t = conteudo;
    // Windows and lone carriage-return line ends both become \n before splitting, so each source
    // line is wrapped on its own.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList r;
    for (QString linha : t.split(QLatin1Char('\n'))) {
        linha = SemControles(linha);
        // As the editor wraps: after the last blank that keeps the line within the width (the
        // blank stays at the end of the line), else at the width.
        while (linha.size() > ColunasTextoCarta) {
            // lastIndexOf searches back from index 75, so the blank found sits at index 75 or
            // before. For example, an 80-character line with its last blank at index 70 yields 71
            // characters, then the remaining 9.
            qsizetype corte = linha.lastIndexOf(QLatin1Char(' '), ColunasTextoCarta);
            // With no blank, or only one at index 0, the text cannot break at a blank and is cut
            // hard at 75.
            if (corte <= 0) {
                r << linha.left(ColunasTextoCarta);
                linha = linha.mid(ColunasTextoCarta);
                continue;
            }
            r << linha.left(corte + 1);
            linha = linha.mid(corte + 1);
        }
        r << linha;
    }
    // Trailing empty lines are dropped but one always remains, so empty content yields a single
    // empty line.
    while (r.size() > 1 && r.last().isEmpty())
        r.removeLast();
    return r;
}

namespace {

QString linhaCep(const DadosEmitente& f)
{
    return f.cep.left(5) + QLatin1Char('-') + f.cep.mid(5, 3) + QStringLiteral(" - ") + f.cidade
           + QStringLiteral(" - ") + f.estado;
}

QString linhaEndereco(const DadosEmitente& f)
{
    return f.rua + QStringLiteral(", ") + f.numero + QLatin1Char(' ') + f.complemento;
}

}  // namespace

QList<ItemCarta> ItensCartaTexto(const CartaCliente& c, int edicao, char destino, const QDate& hoje)
{
    const DadosEmitente& f = c.filial;
    // For any destination other than 'T', the branch name and the greeting are written again at
    // column 80, after a carriage return.
    const bool reforca = destino != 'T';
    const QString saudacao = QStringLiteral("PREZADO(A) ") + SemControles(c.nome) + QStringLiteral(" - ")
                             + QStringLiteral("%1").arg(c.codigo, 6, 10, QLatin1Char('0'));
    QList<ItemCarta> r{{1, 1, QString(QChar(ImpESC)) + QLatin1Char('2')}, {5, 1, f.nome}};
    if (reforca)
        r << ItemCarta{5, 80, QLatin1Char('\r') + f.nome};
    r << ItemCarta{7, 1, linhaEndereco(f)} << ItemCarta{8, 1, f.bairro} << ItemCarta{9, 1, linhaCep(f)}
      << ItemCarta{10, 1, QStringLiteral("Fone: ") + f.fone} << ItemCarta{13, 1, saudacao};
    if (reforca)
        r << ItemCarta{13, 80, QLatin1Char('\r') + saudacao};
    const QStringList texto = LinhasTextoCarta(c.conteudo);
    for (int i = 0; i < texto.size(); ++i)
        r << ItemCarta{16 + i, 1, texto[i]};
    const int n = 16 + int(texto.size());
    int s = n + 3;
    if (edicao == EdicaoCartaData) {
        r << ItemCarta{n + 3, 41, f.cidade + QStringLiteral(", ") + TextoDataExtenso(hoje)};
        s = n + 6;
    }
    r << ItemCarta{s, 51, QString(30, QLatin1Char('_'))} << ItemCarta{s + 1, 51, f.nome.left(30)};
    return r;
}

void ImprimeCartaTexto(const CartaCliente& carta, int edicao, const QDate& hoje)
{
    EstadoImpressao& e = Impressao();
    EscolheImpressora();
    AbreImpressao();
    Sessao().NumeroPagina = 1;
    // A page length of 0 or less falls back to 66 lines.
    e.TamanhoPagina = e.LinhasPorPagina > 0 ? e.LinhasPorPagina : 66;
    e.ColunasPagina = 80;
    const QList<ItemCarta> itens = ItensCartaTexto(carta, edicao, e.DestinoImpressao, hoje);
    int ultima = 0;
    for (const ItemCarta& i : itens)
        ultima = std::max(ultima, i.linha);
    const int t = std::max(1, e.TamanhoPagina);
    for (int pagina = 0; pagina * t < ultima; ++pagina) {
        LimpaPagina();
        for (const ItemCarta& i : itens)
            if ((i.linha - 1) / t == pagina)
                ImprimeTexto((i.linha - 1) % t + 1, i.coluna, i.texto);
        DescarregaPagina();
    }
    FechaImpressao();
}

std::unique_ptr<RelatorioBandas> RelatorioCarta(const CartaCliente& c)
{
    constexpr double mm = 96.0 / 25.4;
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Emissão de Cartas");
    r->margemTopo = r->margemEsquerda = r->margemDireita = 10 * mm;
    r->margemBase = 30 * mm;
    const DadosEmitente& f = c.filial;
    QFont fonte(QStringLiteral("Arial"), 10);
    QFont negrito = fonte;
    negrito.setBold(true);
    Banda& cab = r->adicionaBanda(TipoBanda::CabecalhoPagina, 75.8 * mm);
    auto linha = [&](double topo, const QString& t, const QFont& fo) {
        cab.texto(QRectF(8.5 * mm, topo * mm, 170 * mm, 5 * mm), t, fo);
    };
    linha(8.2, f.nome, negrito);
    linha(16.9, linhaEndereco(f), fonte);
    linha(21.2, f.bairro, fonte);
    linha(25.4, linhaCep(f), fonte);
    linha(29.6, QStringLiteral("Fone: ") + f.fone, fonte);
    linha(58.7, QStringLiteral("PREZADO(A)  ") + SemControles(c.nome), fonte);
    // One band per template line, so that a long letter goes on on the next page.
    QList<QVariantMap> linhas;
    QString t = c.conteudo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Lines are not wrapped here; the detail field's quebraLinhas wraps them within its width.
    for (const QString& l : t.split(QLatin1Char('\n')))
        linhas << QVariantMap{{QStringLiteral("LINHA"), SemControles(l)}};
    r->defineRegistros(linhas);
    Banda& texto = r->adicionaBanda(TipoBanda::Detalhe, 4.5 * mm);
    ElementoBanda& corpo = texto.campo(QRectF(8.5 * mm, 0, 174.6 * mm, 4.5 * mm), QStringLiteral("LINHA"), fonte);
    corpo.quebraLinhas = true;
    Banda& resumo = r->adicionaBanda(TipoBanda::Resumo, 40 * mm);
    resumo.linha(120 * mm, 25 * mm, 174.4 * mm, 25 * mm);
    resumo.texto(QRectF(120 * mm, 26 * mm, 54.4 * mm, 5 * mm), f.nome, fonte, Qt::AlignHCenter | Qt::AlignTop);
    return r;
}

bool TitulosCarta(BaseDados& base, int filial, const QString& sistema, qint64 cliente, const QDate& de,
                  const QDate& ate, QList<QVariantMap>* linhas, QString* erro)
{
    linhas->clear();
    if (!base.garanteDeclarada(QStringLiteral("Duplicat.DB"), erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, Saldo, Seq_Cartas FROM Duplicat "
                              "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? AND DATA_VEN >= ? AND DATA_VEN <= ? "
                              "ORDER BY DATA_VEN, DUPLICATA"),
               {filial, sistema, cliente, de, ate});
    if (!q.executa(erro))
        return false;
    *linhas = LinhasComoMapas(q);
    // Date columns are replaced with Consulta::dataDe's conversion before the grid gets the rows.
    for (QVariantMap& m : *linhas)
        for (const char* c : {"DATA_ENT", "DATA_EMI", "DATA_VEN"})
            m.insert(QString::fromLatin1(c), Consulta::dataDe(m.value(QString::fromLatin1(c))));
    return true;
}

bool GravaAvisoCarta(Tabela& clifor, int filial, const QString& sistema, const QList<TituloCarta>& titulos,
                     int nivel, QString* erro)
{
    BaseDados& base = clifor.base();
    // Every title update and the customer post share this transaction, and any failure undoes all
    // of them.
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    for (const TituloCarta& t : titulos) {
        if (!base.executa(QStringLiteral("UPDATE Duplicat SET Seq_Cartas = ? WHERE ") + ChaveDuplicata::condicao(),
                          {nivel, filial, sistema, t.cliente, t.duplicata, t.entrada}, erro)) {
            operacao.desfaz();
            return false;
        }
    }
    if (!clifor.grava(erro) || !operacao.confirma(erro)) {
        operacao.desfaz();
        return false;
    }
    return true;
}

QString PastaMatrizCarta(const DadosSessao& s, int edicao)
{
    // Joins the first three characters of DiretorioEmpresa, the edition's chain folder and MATRIZ.
    return s.DiretorioEmpresa.left(3) + PastaRedeLojas(s, edicao) + QLatin1String(PastaMatrizRede);
}

bool CopiaObservacoesMatriz(const DadosSessao& s, int edicao, int filial, qint64 cliente, const QString& obs1,
                            const QString& obs2, QString* erro)
{
    BaseDados* matriz = BaseDados::daPasta(PastaMatrizCarta(s, edicao), erro);
    if (!matriz || !matriz->garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    // Both observations are cut to 80 characters. A missing row updates nothing, and the result is
    // still executa's.
    return matriz->executa(QStringLiteral("UPDATE CLIFOR SET OBSERVACAO = ?, OBSERVA2 = ? WHERE FILIAL = ? AND COD_CLIFOR = ?"),
                           {obs1.left(80), obs2.left(80), filial, cliente}, erro);
}
