/*
 * Produces customer labels for sheet stock as a banded report. Two static layouts give the sheet
 * sizes in millimetres. FolhaEtiquetas accumulates rows, optionally after blank rows, filling each
 * row left then right. RelatorioFolhaEtiquetas converts the layout to 96-per-inch units and turns
 * each row into one record. A record's keys NOME, ENDERECO, BAIRRO and CEP match the detail band's
 * fields, with "2" appended for the right label.
 */
#include "documents/mailing/EtiquetasFolha.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/RelatorioBandas.h"

#include "titles/RegrasTitulos.h"

// The values follow the struct's member order. With the right label starting at 108.16 mm and
// fields 96.31 mm wide from 2.33 mm, the left field ends at 98.64 mm, before the right one begins.
const LayoutFolhaEtiquetas& LayoutFolhaVolbren()
{
    static const LayoutFolhaEtiquetas l{215.9, 279.4, 12, 12, 4, 4, 25.40, 207.86, 10, 96.31, 4.23,
                                        2.33, 108.16, {3.81, 8.26, 12.70, 17.15}};
    return l;
}

const LayoutFolhaEtiquetas& LayoutFolhaUlmo()
{
    static const LayoutFolhaEtiquetas l{210, 297, 16, 10, 4, 4, 37.46, 201.93, 11, 93.13, 5.08,
                                        3.18, 104.78, {8.89, 14.18, 19.47, 24.77}};
    return l;
}

// Start rows of 1 or less add no rows. Only the first call counts; later calls return at once,
// whatever n they pass.
void FolhaEtiquetas::iniciaNaLinha(int n)
{
    if (!m_primeira)
        return;
    m_primeira = false;
    for (int i = 1; i < n; ++i)
        m_linhas << LinhaFolha{};
}

// The position cycles 1, 2, 1, 2. Position 1 opens a new row with an empty right half, and 2 fills
// the last row's right half. The first label always takes position 1, so last() never runs on an
// empty list, and blank start rows are never filled.
void FolhaEtiquetas::adiciona(const DadosEtiqueta& e)
{
    m_posicao += 1;
    if (m_posicao == 3)
        m_posicao = 1;
    if (m_posicao == 1)
        m_linhas << LinhaFolha{e, std::nullopt};
    else
        m_linhas.last().direita = e;
}

// Selects across every branch, reading only main-address columns. The contact is therefore empty,
// and EtiquetaDoCliente uses the main address.
bool SelecionaEtiquetasFolha(BaseDados& base, const QString& nomeIni, const QString& nomeFim, qint64 codigoIni,
                             qint64 codigoFim, QList<DadosEtiqueta>* etiquetas, QString* erro)
{
    etiquetas->clear();
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT Cod_Clifor, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, COD_CEPEND, CIDADE, ESTADO "
                              "FROM Clifor WHERE NOME >= ? AND NOME <= ? AND COD_CLIFOR >= ? AND COD_CLIFOR <= ? "
                              "ORDER BY NOME, Filial, Cod_Clifor"),
               {nomeIni + QStringLiteral(""), nomeFim + QStringLiteral(""), codigoIni, codigoFim});
    if (!q.executa(erro))
        return false;
    for (const QVariantMap& m : LinhasComoMapas(q))
        *etiquetas << EtiquetaDoCliente(m);
    return true;
}

QString LinhaEnderecoFolha(const DadosEtiqueta& e)
{
    // Uses the integer number, so an empty or non-numeric number prints "0".
    return e.rua + QStringLiteral(", ") + QString::number(e.numero) + QLatin1Char(' ') + e.complemento;
}

QString LinhaCepFolha(const DadosEtiqueta& e)
{
    return e.cep.left(5) + QLatin1Char('-') + e.cep.mid(5, 3) + QStringLiteral(" - ") + e.cidade + QStringLiteral(" - ")
           + e.estado;
}

std::unique_ptr<RelatorioBandas> RelatorioFolhaEtiquetas(const LayoutFolhaEtiquetas& l, const QList<LinhaFolha>& linhas)
{
    // 96 units per inch over 25.4 mm per inch: 10 mm becomes about 37.8.
    constexpr double mm = 96.0 / 25.4;
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Etiquetas de Clientes em 2 Colunas");
    r->tamanhoPagina = QSizeF(l.larguraPapel * mm, l.alturaPapel * mm);
    r->margemTopo = l.margemTopo * mm;
    r->margemBase = l.margemBase * mm;
    r->margemEsquerda = l.margemEsquerda * mm;
    r->margemDireita = l.margemDireita * mm;
    QList<QVariantMap> registros;
    for (const LinhaFolha& f : linhas) {
        QVariantMap m;
        // Fills the current record m with one half's keys, suffixed by s.
        auto poe = [&](const std::optional<DadosEtiqueta>& e, const QString& s) {
            // A half without a name prints blank.
            if (!e || e->nome.isEmpty())
                return;
            m.insert(QStringLiteral("NOME") + s, e->nome);
            m.insert(QStringLiteral("ENDERECO") + s, LinhaEnderecoFolha(*e));
            m.insert(QStringLiteral("BAIRRO") + s, e->bairro);
            m.insert(QStringLiteral("CEP") + s, LinhaCepFolha(*e));
        };
        poe(f.esquerda, QString());
        poe(f.direita, QStringLiteral("2"));
        registros << m;
    }
    r->defineRegistros(registros);
    Banda& b = r->adicionaBanda(TipoBanda::Detalhe, l.alturaLinha * mm);
    const QFont fonte(QStringLiteral("Arial"), l.pontosFonte);
    // These names plus the "2" suffix must match the keys inserted by poe, or the fields print
    // empty.
    const char* const campos[4] = {"NOME", "ENDERECO", "BAIRRO", "CEP"};
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < 4; ++i)
            b.campo(QRectF((lado ? l.direita : l.esquerda) * mm, l.topos[i] * mm, l.larguraCampo * mm, l.alturaCampo * mm),
                    QString::fromLatin1(campos[i]) + (lado ? QStringLiteral("2") : QString()), fonte);
    return r;
}
