#include "collection/remittance/ListagemRemessa.h"

#include "collection/EdicoesCobranca.h"
#include "collection/remittance/Convencoes.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {
// Reads positions of one line (1-based, inclusive) and notes what cannot be read.
class Leitor {
public:
    Leitor(const QString& linha, int numero, QStringList* avisos) : m_l(linha), m_n(numero), m_avisos(avisos) {}

    QString texto(int ini, int fim) const
    {
        if (m_l.size() < fim) {
            avisa(QStringLiteral("posições %1-%2 além do fim da linha").arg(ini).arg(fim));
            return m_l.mid(ini - 1);
        }
        return m_l.mid(ini - 1, fim - ini + 1);
    }
    // Cents; blank reads as zero, other characters are reported and read as zero.
    Dinheiro centavos(int ini, int fim) const
    {
        if (m_l.size() < fim) {
            avisa(QStringLiteral("posições %1-%2 além do fim da linha").arg(ini).arg(fim));
            return Dinheiro();
        }
        const QString t = m_l.mid(ini - 1, fim - ini + 1);
        if (t.trimmed().isEmpty())
            return Dinheiro();
        if (!SoDigitosOuVazio(t)) {
            avisa(QStringLiteral("número com outros caracteres em %1-%2").arg(ini).arg(fim));
            return Dinheiro();
        }
        return Dinheiro::deCentavos(t.toLongLong());
    }
    QString data(int d, int m, int a) const
    {
        const QString dd = texto(d, d + 1), mm = texto(m, m + 1), aa = texto(a, a + 1);
        return dd + QLatin1Char('/') + mm + QLatin1Char('/') + aa;
    }

private:
    void avisa(const QString& t) const
    {
        m_avisos->append(QStringLiteral("Linha %1: %2").arg(m_n).arg(t));
    }
    const QString& m_l;
    int m_n;
    QStringList* m_avisos;
};

int paraInt(const QString& t)
{
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}
}  // namespace

QString SugereNomeListagemRemessa(const ContaBanco& conta, const QDate& data, const QString& filialTexto)
{
    return NomeArquivoBanco(ArquivoBanco::Listagem, conta.iniArqRem, conta.numero, data, filialTexto);
}

LeituraRemessa LeArquivoRemessa(const QByteArray& conteudo, const ContaBanco& conta, int edicao)
{
    LeituraRemessa r;
    QStringList linhas;
    for (QByteArray l : conteudo.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.isEmpty())
            break;
        linhas << DeWindows1252(l);
    }
    if (linhas.isEmpty())
        return r;
    r.cnab240 = linhas.first().size() == 240;
    const int banco = conta.numeroInteiro();
    const bool desconto = conta.tipoServ.trimmed().compare(QLatin1String("DESCONTO"), Qt::CaseInsensitive) == 0;
    QString numero;
    int contados = 0;
    Dinheiro total;
    std::optional<TituloListado> segmentoP;
    const auto titulo = [&](const TituloListado& t) {
        r.titulos << t;
        r.itens << LeituraRemessa::Item{int(r.titulos.size()) - 1, -1};
        total += t.valor;
    };
    const auto resumo = [&](int quantidade) {
        r.resumos << ResumoListado{numero, quantidade, r.cnab240, total};
        r.itens << LeituraRemessa::Item{-1, int(r.resumos.size()) - 1};
    };
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        Leitor x(l, i + 1, &r.avisos);
        if (r.cnab240) {
            const QString tipo = l.mid(7, 1), segmento = l.mid(13, 1);
            if (tipo == QLatin1String("1") || tipo == QLatin1String("5"))
                continue;
            if (tipo == QLatin1String("0")) {
                if (banco == 1 || banco == 748)
                    numero = x.texto(158, 163);
                continue;
            }
            if (tipo == QLatin1String("9")) {
                resumo(contados);
                continue;
            }
            if (tipo != QLatin1String("3"))
                continue;
            if (segmento == QLatin1String("P")) {
                TituloListado t;
                t.cliente = x.texto(199, 204);
                t.duplicata = x.texto(205, 214);
                t.ocorrencia = x.texto(16, 17);
                t.valor = x.centavos(86, 100);
                t.desconto = x.centavos(151, 165);
                t.vencimento = x.data(78, 80, 84);
                t.emissao = x.data(110, 112, 116);
                if (banco == 1 || banco == 748) {
                    t.tipoJuros = x.texto(118, 118);
                    t.juros = x.centavos(127, 141);
                }
                segmentoP = t;
                ++contados;
            } else if (segmento == QLatin1String("Q") && segmentoP) {
                segmentoP->nome = x.texto(34, 68);
                titulo(*segmentoP);
                segmentoP.reset();
            }
            continue;
        }
        const QString tipo = l.left(1);
        if (tipo == QLatin1String("0")) {
            if (banco == 8)
                numero = x.texto(390, 394);
            else if (banco == 1)
                numero = x.texto(101, 107);
            else if (banco == 237 || banco == 748)
                numero = x.texto(111, 117);
            continue;
        }
        if (tipo == QLatin1String("9")) {
            resumo(contados);
            continue;
        }
        // Itaú's drawer records carry no title.
        if (banco == 341 && tipo == QLatin1String("5"))
            continue;
        TituloListado t;
        const bool tipo7 = banco == 1 && tipo == QLatin1String("7");
        t.cliente = tipo7 ? x.texto(42, 47) : x.texto(41, 46);
        t.duplicata = tipo7 ? x.texto(48, 57) : x.texto(47, 56);
        t.nome = EdicaoNomeSacadoEmDuasPartes(edicao) ? x.texto(221, 234) + QLatin1Char('-') + x.texto(235, 254) : x.texto(235, 269);
        t.ocorrencia = x.texto(109, 110);
        t.valor = x.centavos(127, 139);
        t.desconto = desconto ? Dinheiro() : x.centavos(180, 192);
        t.vencimento = x.data(121, 123, 125);
        t.emissao = x.data(151, 153, 155);
        switch (banco) {
        case 1:
            t.juros = x.centavos(162, 173);
            break;
        case 8:
            t.tipoJuros = x.texto(161, 161);
            t.juros = x.centavos(162, 173);
            t.dp = x.texto(392, 393);
            break;
        case 41:
            t.tipoJuros = x.texto(161, 161);
            t.juros = x.centavos(162, 173);
            t.dp = x.texto(370, 371);
            if (x.texto(63, 72).trimmed().isEmpty())
                r.avisos << QStringLiteral("Cliente: ") + t.cliente + QStringLiteral(" / Duplicata: ") + t.duplicata
                                + QStringLiteral(" Sem Número de Registro.");
            break;
        case 237:
        case 409:
        case 215:
        case 291:
            t.juros = x.centavos(162, 173);
            break;
        case 341:
            t.juros = desconto ? Dinheiro() : x.centavos(161, 173);
            t.dp = x.texto(392, 393);
            break;
        case 392:
            t.juros = x.centavos(161, 173);
            break;
        case 748:
            t.tipoJuros = x.texto(19, 19) == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("0");
            t.juros = x.centavos(161, 173);
            t.cliente.clear();
            t.duplicata = x.texto(111, 120);
            t.nome = x.texto(235, 274);
            break;
        default:
            break;
        }
        ++contados;
        titulo(t);
    }
    return r;
}

namespace {
QString valorN(Dinheiro v, int largura)
{
    return v.formata().rightJustified(largura);
}
QString fixo(double v, int largura)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(largura);
}

void CabecalhoListagemRemessa(const QString& titulo)
{
    DadosSessao& s = Sessao();
    ImprimeCabecalho(titulo, QString());
    s.LinhaAtual += 1;
    const struct {
        int coluna;
        const char* texto;
    } colunas[] = {{1, "DUPLICATA"}, {15, "EMISSAO"}, {27, "VENCTO"}, {36, "CODIGO NOME DO CLIENTE"}, {92, "VALOR"},
                   {99, "OC"}, {107, "JUROS"}, {114, "% JUROS"}, {123, "% DESC"}, {130, "D/P"}};
    for (const auto& c : colunas)
        ImprimeTexto(s.LinhaAtual, c.coluna, QString::fromLatin1(c.texto));
    s.LinhaAtual += 1;
    ImprimeTexto(s.LinhaAtual, 1, QString(Impressao().ColunasPagina, QLatin1Char('-')));
    s.LinhaAtual += 1;
}
}  // namespace

bool ImprimeListagemRemessa(const QString& arquivo, const ContaBanco& conta)
{
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly)) {
        Dialogo().mensagem(QStringLiteral("Arquivo De Remessa Nao Foi Encontrado"));
        return false;
    }
    const LeituraRemessa leitura = LeArquivoRemessa(f.readAll(), conta, Sessao().EdicaoFilial);
    f.close();

    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    EscolheImpressora();
    s.NumeroPagina = 0;
    e.TamanhoPagina = e.LinhasPorPagina;
    e.ColunasPagina = 132;
    s.LinhaAtual = 99;
    AbreImpressao();
    LimpaPagina();
    const QString titulo = s.TituloSistema + QStringLiteral(" LISTAGEM DO ARQUIVO DE REMESSA P / ") + conta.nome
                           + QStringLiteral(" NOME ARQUIVO : ") + QFileInfo(arquivo).fileName();
    const auto novaPaginaSePreciso = [&] {
        if (s.LinhaAtual > e.LinhasPorPagina - 4)
            CabecalhoListagemRemessa(titulo);
    };
    for (const LeituraRemessa::Item& item : leitura.itens) {
        if (item.titulo >= 0) {
            const TituloListado& t = leitura.titulos[item.titulo];
            novaPaginaSePreciso();
            const int l = s.LinhaAtual;
            ImprimeTexto(l, 1, t.duplicata);
            ImprimeTexto(l, 14, t.emissao);
            ImprimeTexto(l, 25, t.vencimento);
            ImprimeTexto(l, 36, t.cliente + QLatin1Char(' ') + t.nome);
            ImprimeTexto(l, 85, valorN(t.valor, 12));
            ImprimeTexto(l, 99, t.ocorrencia);
            if (t.tipoJuros == QLatin1String("1")) {
                ImprimeTexto(l, 102, valorN(t.valor.vezes(t.juros, Dinheiro::deInteiro(3000), 2), 10));
                ImprimeTexto(l, 116, fixo(t.juros.paraDouble(), 5));
            } else {
                ImprimeTexto(l, 102, valorN(t.juros, 10));
            }
            const double pct = t.valor.zero() ? 0.0 : t.desconto.paraDouble() / t.valor.paraDouble() * 100.0;
            ImprimeTexto(l, 123, fixo(pct, 6));
            if (paraInt(t.dp) != 0 || (!t.dp.trimmed().isEmpty() && !SoDigitosOuVazio(t.dp.trimmed())))
                ImprimeTexto(l, 130, t.dp);
            s.LinhaAtual += 1;
        } else {
            const ResumoListado& r = leitura.resumos[item.resumo];
            s.LinhaAtual += 1;
            novaPaginaSePreciso();
            const int l = s.LinhaAtual;
            if (!r.numero.isEmpty()) {
                ImprimeTexto(l, 1, QStringLiteral("REMESSA No:"));
                ImprimeTexto(l, 13, r.numero);
            }
            ImprimeTexto(l, 50, QStringLiteral("TOTAL:"));
            ImprimeTexto(l, 58, r.cnab240 ? QString::number(r.quantidade).rightJustified(4)
                                          : QString::number(r.quantidade).rightJustified(4, QLatin1Char('0')));
            ImprimeTexto(l, 63, QStringLiteral("DUPLICATA(S)"));
            ImprimeTexto(l, 85, valorN(r.total, 12));
            s.LinhaAtual += 1;
        }
    }
    DescarregaPagina();
    FechaImpressao();
    if (!leitura.avisos.isEmpty())
        Dialogo().aviso(leitura.avisos.join(QLatin1Char('\n')));
    return true;
}
