#include "core/UniaoLojas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Edicoes.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>

namespace {
QString semLoja0(const char* pasta)
{
    QString p = QString::fromLatin1(pasta);
    if (p.endsWith(QLatin1String("Loja0"), Qt::CaseInsensitive))
        p.chop(5);
    return p;
}

int comparaValor(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull(), nb = b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    if (ta == QMetaType::QDate && tb == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    auto numerico = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
               || t == QMetaType::ULongLong;
    };
    if (numerico(ta) && numerico(tb)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

}  // namespace

void OrdenaLinhas(QList<QVariantMap>& linhas, const QStringList& ordem)
{
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        for (const QString& k : ordem) {
            const int c = comparaValor(a.value(k), b.value(k));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

QString PastaLoja(const DadosSessao& s, const QString& diretorio) { return s.DiretorioEmpresa.left(3) + diretorio; }

QList<FonteLoja> LojasDaEmpresa(const DadosSessao& s)
{
    QList<FonteLoja> r;
    const int n = std::clamp(s.QuantidadeEmpresas, 0, DadosSessao::MaxLojas);
    for (int i = 0; i < n; ++i) {
        const EntradaLoja& e = s.TabelaLojas[static_cast<size_t>(i)];
        r.append({e.Loja, PastaLoja(s, e.Diretorio), e.Nome});
    }
    return r;
}

QString PastaRedeLojas(const DadosSessao& s, int edicao)
{
    QString p;
    if (edicao == EdicaoRede51)
        p = s.PastaRedeLojas51.trimmed().isEmpty() ? semLoja0(PastaLojasEdicao51) : s.PastaRedeLojas51.trimmed();
    else if (edicao == EdicaoRede167)
        p = s.PastaRedeLojas167.trimmed().isEmpty() ? semLoja0(PastaLojasEdicao167) : s.PastaRedeLojas167.trimmed();
    else
        return {};
    if (!p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('\\');
    return p;
}

QString PastaLojaRede(const DadosSessao& s, int edicao, int loja)
{
    return s.DiretorioEmpresa.left(3) + PastaRedeLojas(s, edicao) + QStringLiteral("LOJA")
           + QStringLiteral("%1").arg(loja, 2, 10, QLatin1Char('0'));
}

QList<LojaCadeia> ListaLojasRede(const DadosSessao& s, LeitorRede leitor, int edicao, qint64 codCliente)
{
    QList<int> numeros;
    if (edicao == EdicaoRede51) {
        numeros = {1, 2, 3, 4, 5, 6, 7};
    } else if (edicao == EdicaoRede167) {
        if (leitor == LeitorRede::SimulacaoPagamento)
            numeros = {1, 2, 3, 4, 5, 6};
        else if (codCliente > 299999 && codCliente < 400000)
            numeros = {s.LojaEmpresa};
        else
            numeros = {1, 2, 3, 4, 6};
    }
    QList<LojaCadeia> r;
    for (int n : numeros)
        r.append({n, PastaLojaRede(s, edicao, n)});
    return r;
}

QList<FonteLoja> FontesRede(const QList<LojaCadeia>& lojas)
{
    QList<FonteLoja> r;
    for (const LojaCadeia& l : lojas)
        r.append({QStringLiteral("%1").arg(l.loja, 2, 10, QLatin1Char('0')), l.pasta, QString()});
    return r;
}

QString ResultadoUniao::mensagemFalhas() const
{
    QStringList l;
    for (int i = 0; i < falhas.size(); ++i) {
        const FonteLoja& f = fontes.value(falhas[i]);
        QString nome = QStringLiteral("Loja ") + f.loja;
        if (!f.nome.isEmpty())
            nome += QStringLiteral(" - ") + f.nome;
        l << nome + QStringLiteral(": ") + erros.value(i);
    }
    if (l.isEmpty())
        return {};
    return QStringLiteral("Não foi possível ler estas lojas (as demais foram listadas):\n") + l.join(QLatin1Char('\n'));
}

BaseDados* ResultadoUniao::baseDaLinha(const QVariantMap& linha, QString* erro) const
{
    const int i = linha.value(QStringLiteral("ENTRADA"), -1).toInt();
    if (i < 0 || i >= fontes.size()) {
        DefineErro(erro, QStringLiteral("Linha sem loja"));
        return nullptr;
    }
    return BaseDados::daPasta(fontes[i].pasta, erro);
}

QString NomeColuna(const QString& coluna)
{
    const qsizetype as = coluna.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    const QString n = as >= 0 ? coluna.mid(as + 4) : coluna;
    return n.mid(n.lastIndexOf(QLatin1Char('.')) + 1).trimmed().toUpper();
}

ResultadoUniao UniaoLojas(const QList<FonteLoja>& fontes, const QStringList& colunas, const QString& resto,
                          const QVariantList& valores, const QStringList& ordem, FalhaLoja falha)
{
    ResultadoUniao r;
    r.fontes = fontes;
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << NomeColuna(c);
    const QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(' ') + resto;
    for (int i = 0; i < fontes.size(); ++i) {
        QString erro;
        BaseDados* base = BaseDados::daPasta(fontes[i].pasta, &erro);
        bool ok = base && base->garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro);
        if (ok) {
            Consulta q(*base, sql, valores);
            ok = q.executa(&erro);
            while (ok && q.proximo()) {
                QVariantMap m;
                for (int c = 0; c < nomes.size(); ++c) {
                    const QVariant v = q.valor(c);
                    if (nomes[c].startsWith(QLatin1String("DATA")))
                        m.insert(nomes[c], v.isNull() ? QVariant() : QVariant(Consulta::dataDe(v)));
                    else
                        m.insert(nomes[c], v);
                }
                m.insert(QStringLiteral("LOJA"), fontes[i].loja);
                m.insert(QStringLiteral("ENTRADA"), i);
                r.linhas.append(std::move(m));
            }
        }
        if (!ok) {
            r.falhas << i;
            r.erros << erro;
            if (falha == FalhaLoja::Para) {
                r.linhas.clear();
                return r;
            }
        }
    }
    OrdenaLinhas(r.linhas, ordem);
    return r;
}
