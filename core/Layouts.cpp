#include "core/Layouts.h"

#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RelatorioTexto.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <exception>

namespace {
QString pastaPronta(const QString& nome)
{
    const QString p = Instalacao::diretorio() + QLatin1Char('/') + nome + QLatin1Char('/');
    QDir().mkpath(p);
    return p;
}
}  // namespace

QString DiretorioIniPronto()
{
    QString& d = Sessao().DiretorioIni;
    if (d.isEmpty())
        d = pastaPronta(QStringLiteral("ini"));
    else
        QDir().mkpath(d);
    return d;
}

QString DiretorioRelCfgPronto()
{
    Sessao().DiretorioRelCfg = pastaPronta(QStringLiteral("RelCfg"));
    return Sessao().DiretorioRelCfg;
}

QString ArquivoPosicaoForm(const QString& nomeJanela) { return DiretorioIniPronto() + nomeJanela + QStringLiteral(".ini"); }
QString ArquivoColunasGrid(const QString& nomeGrid) { return DiretorioIniPronto() + nomeGrid + QStringLiteral(".ini"); }
QString ArquivoRelCfg(const QString& nomeLayout) { return DiretorioRelCfgPronto() + nomeLayout + QStringLiteral(".cfg"); }

bool GravaColunas(const QString& arquivo, const QList<ColunaLayout>& colunas)
{
    QFile::remove(arquivo);
    QSettings s(arquivo, QSettings::IniFormat);
    s.beginWriteArray(QStringLiteral("Colunas"), static_cast<int>(colunas.size()));
    for (int i = 0; i < colunas.size(); ++i) {
        s.setArrayIndex(i);
        s.setValue(QStringLiteral("Campo"), colunas[i].campo);
        s.setValue(QStringLiteral("Titulo"), colunas[i].titulo);
        s.setValue(QStringLiteral("Largura"), colunas[i].largura);
        s.setValue(QStringLiteral("Visivel"), colunas[i].visivel);
    }
    s.endArray();
    s.sync();
    return s.status() == QSettings::NoError;
}

std::optional<QList<ColunaLayout>> LeColunas(const QString& arquivo)
{
    if (!QFile::exists(arquivo))
        return std::nullopt;
    QSettings s(arquivo, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return std::nullopt;
    const int n = s.beginReadArray(QStringLiteral("Colunas"));
    QList<ColunaLayout> r;
    bool ok = n > 0;
    for (int i = 0; i < n && ok; ++i) {
        s.setArrayIndex(i);
        ColunaLayout c;
        c.campo = s.value(QStringLiteral("Campo")).toString();
        c.titulo = s.value(QStringLiteral("Titulo")).toString();
        c.largura = s.value(QStringLiteral("Largura")).toInt(&ok);
        c.visivel = s.value(QStringLiteral("Visivel"), true).toBool();
        ok = ok && !c.campo.isEmpty() && c.largura >= 0;
        r << c;
    }
    s.endArray();
    if (!ok)
        return std::nullopt;
    return r;
}

std::optional<QList<ColunaLayout>> ColunasGravadasGrid(const QString& arquivo, int colunasDoGrid)
{
    if (!QFile::exists(arquivo))
        return std::nullopt;
    const auto c = LeColunas(arquivo);
    if (!c || c->size() != colunasDoGrid) {
        QFile::remove(arquivo);
        return std::nullopt;
    }
    return c;
}

QList<int> PosicoesColunas(const QList<ColunaRelatorio>& colunas)
{
    QList<int> r;
    int p = 1;
    for (const ColunaRelatorio& c : colunas) {
        r << p;
        p += c.largura / 6;
    }
    return r;
}

namespace {
class RelConfiguravel : public RelatorioTexto {
public:
    RelConfiguravel(const QString& t, const QAbstractItemModel& dados, const QList<ColunaRelatorio>& colunas)
        : m_dados(dados), m_colunas(colunas), m_posicoes(PosicoesColunas(colunas))
    {
        titulo = t;
        tipoImpressao = 'T';
        prefixo = ImpSI;
        confirmaDepoisDoDialogo = true;
        margemQuebra = 5;
    }

protected:
    int colunasPagina() const override
    {
        const EstadoImpressao& e = Impressao();
        return (e.TipoImpressao == 'G' && e.OrientacaoPapel == 'P') ? 160 : 100;
    }
    void cabecalho() override
    {
        ImprimeCabecalho(titulo, QString());
        proxima();
        for (int i = 0; i < m_colunas.size(); ++i)
            texto(m_posicoes[i], m_colunas[i].titulo.toUpper());
        proxima();
        proxima();
    }
    void corpo() override
    {
        const int linhas = m_dados.rowCount();
        iniciaProgresso(QStringLiteral("Gerando ") + titulo + QStringLiteral("..."), linhas);
        for (int r = 0; r < linhas && progresso(r + 1); ++r) {
            avanca();
            for (int i = 0; i < m_colunas.size(); ++i)
                texto(m_posicoes[i], m_dados.data(m_dados.index(r, m_colunas[i].coluna)).toString());
        }
    }

private:
    const QAbstractItemModel& m_dados;
    const QList<ColunaRelatorio>& m_colunas;
    QList<int> m_posicoes;
};
}  // namespace

void ImprimeRelatorioConfiguravel(const QString& titulo, const QAbstractItemModel& dados,
                                  const QList<ColunaRelatorio>& colunas)
{
    RelConfiguravel r(titulo, dados, colunas);
    try {
        r.executa();
    } catch (const std::exception& erro) {
        FechaImpressao();
        Dialogo().terminaProgresso();
        Dialogo().erro(QStringLiteral("Erro ao gerar relatório padronizado :\n\n") + QString::fromLocal8Bit(erro.what()));
    }
}

QStringList OpcoesExportacao(const QString& permitidos)
{
    static const struct {
        const char* extensao;
        const char* entrada;
    } opcoes[] = {
        {".PDF", ".Pdf - Portable Document Format"},
        {".XLS", ".Xls - Arquivo do Ms Excel"},
        {".RTF", ".Rtf - Arquivo RTF - Similar ao Word"},
        {".HTML", ".Html - Arquivo Html"},
    };
    const QString p = permitidos.toUpper();
    QStringList r;
    for (const auto& o : opcoes)
        if (p.contains(QLatin1String(o.extensao)))
            r << QString::fromLatin1(o.entrada);
    return r;
}

void EscolheExtensaoExportacao(const QString& permitidos)
{
    const QStringList opcoes = OpcoesExportacao(permitidos);
    QString& ext = Sessao().ExtensaoExportacao;
    ext.clear();
    if (opcoes.isEmpty())
        return;
    int i = Dialogo().escolhe(QStringLiteral("Selecione o formato :"), QStringLiteral("Formato :"), opcoes, 0);
    if (i < 0 || i >= opcoes.size())
        i = 0;  // the window can only be left with a format: the first is preselected
    ext = opcoes[i].left(5).remove(QLatin1Char(' '));
}

void CarregaDiretoriosImpressao()
{
    DadosSessao& s = Sessao();
    const QString configInstalacao = Instalacao::diretorio() + QStringLiteral("/ConfigNorvel.ini");
    s.DiretorioImpTmp = LeIni(configInstalacao, QStringLiteral("DirImpTmp"), QStringLiteral("Dir"));
    if (s.DiretorioImpTmp.isEmpty())
        s.DiretorioImpTmp = Instalacao::diretorio() + QStringLiteral("/ImpTmp/");
    s.DiretorioImpTmpTS = LeIni(Instalacao::arquivoAoLado(QStringLiteral("ConfigNorvel.ini")), QStringLiteral("DirImpTmpTS"),
                                QStringLiteral("Dir"));
    QString cliente = ParametroTexto(QStringLiteral("Norvel"), QString::number(s.CodigoFilial), QStringLiteral("DirImpTmp"));
    if (!s.DiretorioImpTmpTS.isEmpty())
        cliente = s.DiretorioImpTmpTS;
    Impressao().DirImpTmpCliente = cliente.isEmpty() ? QStringLiteral("C") : cliente;
}
