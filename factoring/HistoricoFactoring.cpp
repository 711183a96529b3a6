#include "factoring/HistoricoFactoring.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Dinheiro.h"
#include "core/Formata.h"
#include "core/RelatorioBandas.h"

#include <QHash>
#include <QMap>
#include <algorithm>

namespace {

const QString Todos = QStringLiteral("TODOS");

const QStringList Tabelas{"Limitcod.DB", "Clifor.DB", "Duplicat.DB", "Aditivo.DB"};

struct Faixa {
    qint64 inicio = 0, fim = -1;
};

// The range of the kind from the first row of LIMITCOD.DB.
Faixa faixa(BaseDados& base, bool contratante)
{
    Faixa f;
    Consulta l(base, contratante ? QStringLiteral("SELECT Cod_IniFor AS Inicio, Cod_FimFor AS Fim FROM Limitcod ORDER BY Filial LIMIT 1")
                                 : QStringLiteral("SELECT Cod_IniCli AS Inicio, Cod_FimCli AS Fim FROM Limitcod ORDER BY Filial LIMIT 1"));
    if (l.executa() && l.proximo()) {
        f.inicio = l.inteiro(QStringLiteral("Inicio"));
        f.fim = l.inteiro(QStringLiteral("Fim"));
    }
    return f;
}

// The persons of the report: the chosen code, or the whole range; of every branch.
Consulta pessoas(BaseDados& base, int codigo, bool contratante, const QString& ordem)
{
    const QString sql = QStringLiteral("SELECT FILIAL AS Filial, COD_CLIFOR AS Cod_Clifor, NOME AS Nome, CIDADE AS Cidade FROM Clifor ");
    if (codigo != 0)
        return Consulta(base, sql + QStringLiteral("WHERE COD_CLIFOR = ? ORDER BY ") + ordem, {codigo});
    const Faixa f = faixa(base, contratante);
    return Consulta(base, sql + QStringLiteral("WHERE COD_CLIFOR BETWEEN ? AND ? ORDER BY ") + ordem, {f.inicio, f.fim});
}

QString chave(qint64 a, qint64 b = 0) { return QString::number(a) + QLatin1Char('/') + QString::number(b); }

struct Totais {
    Dinheiro operacoes, aberto, vencido;
};

// Sums of the branch's titles by `grupo` (the contratante, or the sacado and contratante):
// every title, and the overdue ones.
QHash<QString, Totais> totais(BaseDados& base, int filial, const QDate& hoje, bool porSacado)
{
    QHash<QString, Totais> r;
    const QString grupo = porSacado ? QStringLiteral("COD_CLIFOR, CONTRATANT") : QStringLiteral("CONTRATANT");
    auto k = [&](const Consulta& q) {
        return porSacado ? chave(q.inteiro(QStringLiteral("Cod_Clifor")), q.inteiro(QStringLiteral("Contratant")))
                         : chave(q.inteiro(QStringLiteral("Contratant")));
    };
    const QString colunas = porSacado ? QStringLiteral("COD_CLIFOR AS Cod_Clifor, CONTRATANT AS Contratant")
                                      : QStringLiteral("CONTRATANT AS Contratant");
    Consulta t(base, QStringLiteral("SELECT %1, SUM(VALOR) AS TotDupl, SUM(SALDO) AS TotAb FROM Duplicat WHERE FILIAL = ? GROUP BY %2")
                         .arg(colunas, grupo),
               {filial});
    if (t.executa())
        while (t.proximo()) {
            Totais& x = r[k(t)];
            x.operacoes = t.dinheiro(QStringLiteral("TotDupl"));
            x.aberto = t.dinheiro(QStringLiteral("TotAb"));
        }
    Consulta v(base,
               QStringLiteral("SELECT %1, SUM(SALDO) AS TotVenc FROM Duplicat WHERE FILIAL = ? AND DATA_VEN < ? GROUP BY %2")
                   .arg(colunas, grupo),
               {filial, hoje});
    if (v.executa())
        while (v.proximo())
            r[k(v)].vencido = v.dinheiro(QStringLiteral("TotVenc"));
    return r;
}

void poeTotais(QVariantMap& m, const Totais& t)
{
    m.insert(QStringLiteral("TotalOperacoes"), t.operacoes.paraVariant());
    m.insert(QStringLiteral("Vlr_Aberto"), t.aberto.paraVariant());
    m.insert(QStringLiteral("Vlr_Vencido"), t.vencido.paraVariant());
}

// Aditivo numbers compare as numbers (a title's Contrato may lack the leading zeros).
qint64 numeroAditivo(const QString& codigo, bool* ok)
{
    return codigo.trimmed().toLongLong(ok);
}

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

}  // namespace

QString ItemHistorico(const QString& nome, int codigo)
{
    return nome.left(45).leftJustified(45) + QStringLiteral(" - ") + QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}

int CodigoItemHistorico(const QString& item) { return item.mid(48, 6).toInt(); }

QStringList ItensHistorico(BaseDados& base, int filial, bool contratante)
{
    QStringList r{ItemHistorico(Todos, 0)};
    if (!base.garanteDeclaradas(Tabelas))
        return r;
    const Faixa f = faixa(base, contratante);
    Consulta q(base,
               QStringLiteral("SELECT NOME AS Nome, COD_CLIFOR AS Cod_Clifor FROM Clifor WHERE Filial = ? AND COD_CLIFOR >= ? "
                              "AND COD_CLIFOR <= ? ORDER BY NOME, COD_CLIFOR"),
               {filial, f.inicio, f.fim});
    if (q.executa())
        while (q.proximo())
            r << ItemHistorico(q.texto(QStringLiteral("Nome")), int(q.inteiro(QStringLiteral("Cod_Clifor"))));
    return r;
}

QString EnderecoHistorico(const QString& endereco, const QVariant& numero, const QString& complemento, const QString& bairro)
{
    QString r = endereco.trimmed() + QStringLiteral(", ") + (numero.isNull() ? QString() : numero.toString()) + QLatin1Char(' ')
              + complemento.trimmed();
    if (!bairro.trimmed().isEmpty())
        r += QStringLiteral(" - ") + bairro.trimmed();
    return r;
}

QList<QVariantMap> HistoricoContratantes(BaseDados& base, int filial, int codigo, bool porMunicipio, const QDate& hoje,
                                         const ProgressoHistorico& progresso)
{
    QList<QVariantMap> linhas;
    if (!base.garanteDeclaradas(Tabelas))
        return linhas;
    const QHash<QString, Totais> tot = totais(base, filial, hoje, false);
    Consulta c = pessoas(base, codigo, true,
                         porMunicipio ? QStringLiteral("CIDADE, NOME, FILIAL, COD_CLIFOR") : QStringLiteral("NOME, FILIAL, COD_CLIFOR"));
    if (!c.executa())
        return linhas;
    QList<std::pair<qint64, qint64>> contratantes;
    QStringList nomes;
    while (c.proximo()) {
        contratantes.append({c.inteiro(QStringLiteral("Filial")), c.inteiro(QStringLiteral("Cod_Clifor"))});
        nomes << c.texto(QStringLiteral("Nome"));
    }
    Consulta adit(base), tit(base);
    for (int i = 0; i < contratantes.size(); ++i) {
        if (progresso)
            progresso(i, int(contratantes.size()));
        const auto [fil, cod] = contratantes[i];
        QVariantMap m{{QStringLiteral("Filial"), fil}, {QStringLiteral("NomeContratante"), nomes[i]}, {QStringLiteral("Cod_Clifor"), cod}};
        QDate primeiro, ultimo;
        QString ultAditivo;
        Dinheiro taxaMes, taxaCobr;
        adit.defineSql(QStringLiteral("SELECT Cod_Aditiv AS Cod_Aditiv, Data_Cad AS Data_Cad, Taxa_Mes AS Taxa_Mes, Taxa_Cobr AS Taxa_Cobr "
                                      "FROM Aditivo WHERE Filial = ? AND Contratant = ? ORDER BY Filial, Contratant, Cod_Aditiv"),
                       {fil, cod});
        bool algum = false;
        if (adit.executa())
            while (adit.proximo()) {
                if (!algum)
                    primeiro = adit.data(QStringLiteral("Data_Cad"));
                algum = true;
                ultimo = adit.data(QStringLiteral("Data_Cad"));
                ultAditivo = adit.texto(QStringLiteral("Cod_Aditiv"));
                taxaMes = adit.dinheiro(QStringLiteral("Taxa_Mes"));
                taxaCobr = adit.dinheiro(QStringLiteral("Taxa_Cobr"));
            }
        Dinheiro dupl, desag, adval, iof, cpmf, liq;
        bool okAditivo = false;
        const qint64 numero = algum ? numeroAditivo(ultAditivo, &okAditivo) : 0;
        if (okAditivo) {
            tit.defineSql(QStringLiteral("SELECT Contrato AS Contrato, VALOR AS Valor, Taxa_Cobr AS Taxa_Cobr, Vlr_Desag AS Vlr_Desag, "
                                         "Vlr_AdVal AS Vlr_AdVal, Vlr_IOF AS Vlr_IOF, Vlr_CPMF AS Vlr_CPMF, Vlr_MP135 AS Vlr_MP135 "
                                         "FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Contratant = ?"),
                          {fil, QStringLiteral("0"), cod});
            if (tit.executa())
                while (tit.proximo()) {
                    bool ok = false;
                    if (numeroAditivo(tit.texto(QStringLiteral("Contrato")), &ok) != numero || !ok)
                        continue;
                    const Dinheiro v = tit.dinheiro(QStringLiteral("Valor")), d = tit.dinheiro(QStringLiteral("Vlr_Desag")),
                                   a = tit.dinheiro(QStringLiteral("Vlr_AdVal")), io = tit.dinheiro(QStringLiteral("Vlr_IOF")),
                                   cp = tit.dinheiro(QStringLiteral("Vlr_CPMF"));
                    dupl += v;
                    desag += d;
                    adval += a;
                    iof += io;
                    cpmf += cp;
                    liq += v - tit.dinheiro(QStringLiteral("Taxa_Cobr")) - d - a - io - cp + tit.dinheiro(QStringLiteral("Vlr_MP135"));
                }
        }
        m.insert(QStringLiteral("DataPrimAditivo"), data(primeiro));
        m.insert(QStringLiteral("DataUltAditivo"), data(ultimo));
        m.insert(QStringLiteral("Taxa_Mes"), taxaMes.paraVariant());
        m.insert(QStringLiteral("Taxa_Cobr"), taxaCobr.paraVariant());
        m.insert(QStringLiteral("Vlr_Dupl"), dupl.paraVariant());
        m.insert(QStringLiteral("Vlr_Desag"), desag.paraVariant());
        m.insert(QStringLiteral("Vlr_Adval"), adval.paraVariant());
        m.insert(QStringLiteral("Vlr_IOF"), iof.paraVariant());
        m.insert(QStringLiteral("Vlr_CPMF"), cpmf.paraVariant());
        m.insert(QStringLiteral("Vlr_Liq"), liq.paraVariant());
        poeTotais(m, tot.value(chave(cod)));
        linhas.append(m);
    }
    if (progresso)
        progresso(int(contratantes.size()), int(contratantes.size()));
    return linhas;
}

QList<QVariantMap> HistoricoSacados(BaseDados& base, int filial, int codigo, const QDate& hoje, const ProgressoHistorico& progresso)
{
    QList<QVariantMap> linhas;
    if (!base.garanteDeclaradas(Tabelas))
        return linhas;
    // The branch's bought titles: per sacado, its (contratante, aditivo) pairs.
    struct Par {
        qint64 contratante;
        qint64 aditivo;
        QString contrato;
    };
    QHash<qint64, QList<Par>> comprados;
    Consulta b(base, QStringLiteral("SELECT DISTINCT COD_CLIFOR AS Cod_Clifor, CONTRATANT AS Contratant, CONTRATO AS Contrato FROM Duplicat "
                                    "WHERE FILIAL = ? AND SISTEMA = ? AND CONTRATO <> ?"),
               {filial, QStringLiteral("0"), QStringLiteral("")});
    if (b.executa())
        while (b.proximo()) {
            const QString contrato = b.texto(QStringLiteral("Contrato"));
            if (contrato.trimmed().isEmpty())
                continue;
            bool ok = false;
            const qint64 n = numeroAditivo(contrato, &ok);
            comprados[b.inteiro(QStringLiteral("Cod_Clifor"))].append({b.inteiro(QStringLiteral("Contratant")), ok ? n : -1, contrato});
        }
    for (QList<Par>& l : comprados)
        std::sort(l.begin(), l.end(), [](const Par& a, const Par& c) {
            return a.contratante != c.contratante ? a.contratante < c.contratante : a.aditivo < c.aditivo;
        });
    QHash<qint64, QDate> aditivos;
    Consulta a(base, QStringLiteral("SELECT Cod_Aditiv AS Cod_Aditiv, Data_Cad AS Data_Cad FROM Aditivo WHERE Filial = ?"), {filial});
    if (a.executa())
        while (a.proximo()) {
            bool ok = false;
            const qint64 n = numeroAditivo(a.texto(QStringLiteral("Cod_Aditiv")), &ok);
            if (ok)
                aditivos.insert(n, a.data(QStringLiteral("Data_Cad")));
        }
    QHash<qint64, QString> nomesContratantes;
    Consulta n(base, QStringLiteral("SELECT COD_CLIFOR AS Cod_Clifor, NOME AS Nome FROM Clifor WHERE Filial = ?"), {filial});
    if (n.executa())
        while (n.proximo())
            nomesContratantes.insert(n.inteiro(QStringLiteral("Cod_Clifor")), n.texto(QStringLiteral("Nome")));
    const QHash<QString, Totais> tot = totais(base, filial, hoje, true);

    Consulta s = pessoas(base, codigo, false, QStringLiteral("NOME, FILIAL, COD_CLIFOR"));
    if (!s.executa())
        return linhas;
    struct Sacado {
        qint64 filial, codigo;
        QString nome;
    };
    QList<Sacado> sacados;
    while (s.proximo())
        sacados.append({s.inteiro(QStringLiteral("Filial")), s.inteiro(QStringLiteral("Cod_Clifor")), s.texto(QStringLiteral("Nome"))});
    for (int i = 0; i < sacados.size(); ++i) {
        if (progresso)
            progresso(i, int(sacados.size()));
        const Sacado& sac = sacados[i];
        const QList<Par> pares = comprados.value(sac.codigo);
        for (int j = 0; j < pares.size(); ++j) {
            if (j > 0 && pares[j].contratante == pares[j - 1].contratante)
                continue;
            QVariantMap m{{QStringLiteral("Filial"), sac.filial},
                          {QStringLiteral("NomeSacado"), sac.nome},
                          {QStringLiteral("NomeContratante"), nomesContratantes.value(pares[j].contratante)},
                          {QStringLiteral("Cod_Clifor"), sac.codigo},
                          {QStringLiteral("Contratante"), pares[j].contratante},
                          {QStringLiteral("DataPrimAditivo"), data(aditivos.value(pares[j].aditivo))}};
            poeTotais(m, tot.value(chave(sac.codigo, pares[j].contratante)));
            linhas.append(m);
        }
    }
    if (progresso)
        progresso(int(sacados.size()), int(sacados.size()));
    return linhas;
}

namespace {

enum class Tipo { Texto, Valor, Data };

struct Coluna {
    int linha;  // 0 to 2
    double x, largura;
    const char* titulo;
    const char* campo;
    Tipo tipo = Tipo::Texto;
};

QString formata(const QVariant& v, Tipo t)
{
    switch (t) {
    case Tipo::Valor:
        return FormataValorN(Dinheiro::deVariant(v), 0).trimmed();
    case Tipo::Data: {
        const QDate d = Consulta::dataDe(v);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    case Tipo::Texto:
        break;
    }
    return v.toString().trimmed();
}

struct Cadastro {
    QString nome, fantasia, cidade, endereco, cgc, fone, contato;
    QVariant limite;
};

Cadastro cadastro(BaseDados& base, QHash<QString, Cadastro>& cache, qint64 filial, qint64 codigo)
{
    const QString k = chave(filial, codigo);
    auto it = cache.constFind(k);
    if (it != cache.constEnd())
        return *it;
    Cadastro c;
    Consulta q(base,
               QStringLiteral("SELECT NOME AS Nome, FANTASIA AS Fantasia, LIMITCRED AS LimiteCred, CIDADE AS Cidade, ENDERECO AS Endereco, "
                              "NUMERO AS Numero, COMPLEMENTO AS Complemento, BAIRRO AS Bairro, CGC AS Cgc, TELEFONE1 AS Telefone1, "
                              "NOM_CONTAT AS Nom_Contat FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
               {filial, codigo});
    if (q.executa() && q.proximo()) {
        c.nome = q.texto(QStringLiteral("Nome"));
        c.fantasia = q.texto(QStringLiteral("Fantasia"));
        c.limite = Dinheiro::deVariant(q.valor(QStringLiteral("LimiteCred"))).paraVariant();
        c.cidade = q.texto(QStringLiteral("Cidade"));
        c.endereco = EnderecoHistorico(q.texto(QStringLiteral("Endereco")), q.valor(QStringLiteral("Numero")),
                                       q.texto(QStringLiteral("Complemento")), q.texto(QStringLiteral("Bairro")));
        c.cgc = q.texto(QStringLiteral("Cgc"));
        c.fone = q.texto(QStringLiteral("Telefone1"));
        c.contato = q.texto(QStringLiteral("Nom_Contat"));
    }
    cache.insert(k, c);
    return c;
}

void poeCadastro(QVariantMap& m, const Cadastro& c, const QString& prefixo)
{
    m.insert(prefixo + QStringLiteral("NOME"), c.nome);
    m.insert(prefixo + QStringLiteral("FANTASIA"), c.fantasia);
    m.insert(prefixo + QStringLiteral("LIMITCRED"), c.limite);
    m.insert(prefixo + QStringLiteral("CIDADE"), c.cidade);
    m.insert(prefixo + QStringLiteral("ENDERECO"), c.endereco);
    m.insert(prefixo + QStringLiteral("CGC"), c.cgc);
    m.insert(prefixo + QStringLiteral("TELEFONE1"), c.fone);
    m.insert(prefixo + QStringLiteral("NOM_CONTAT"), c.contato);
}

// The first group of both reports: the person's registration data and totals.
QList<Coluna> colunasPessoa()
{
    return {
        {0, 0, 250, "Razão Social", "NOME"},
        {0, 255, 220, "Fantasia", "FANTASIA"},
        {0, 480, 95, "Limite Crédito", "LIMITCRED", Tipo::Valor},
        {1, 0, 300, "Endereço", "ENDERECO"},
        {1, 305, 150, "Município", "CIDADE"},
        {1, 460, 85, "Valor Aberto", "Vlr_Aberto", Tipo::Valor},
        {1, 550, 90, "Valor Vencido", "Vlr_Vencido", Tipo::Valor},
        {2, 0, 115, "CNPJ", "CGC"},
        {2, 120, 100, "Fone", "TELEFONE1"},
        {2, 225, 150, "Pessoa Contato", "NOM_CONTAT"},
        {2, 380, 75, "1ª Operação", "DataPrimAditivo", Tipo::Data},
        {2, 460, 85, "Tot.Operações", "TotalOperacoes", Tipo::Valor},
    };
}

// Landscape A4: the title band, the two groups' names over three header lines, three lines
// per work row.
std::unique_ptr<RelatorioBandas> monta(const QList<QVariantMap>& registros, const QDate& hoje, const char* grupo1, const char* grupo2,
                                       const QList<Coluna>& colunas)
{
    auto rel = std::make_unique<RelatorioBandas>();
    rel->paisagem = true;
    // Both reports carry this title.
    rel->titulo = QStringLiteral("Relatório de Histórico de Contratantes");
    const double largura = rel->pagina().width() - 2 * rel->margem;
    const double meio = 650, alturaLinha = 14;
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(7);
    QFont negrito = fonte;
    negrito.setBold(true);
    QFont titulo = fonte;
    titulo.setPointSize(12);
    titulo.setBold(true);

    Banda& cab = rel->adicionaBanda(TipoBanda::CabecalhoPagina, 30);
    cab.texto(QRectF(0, 0, largura, 22), rel->titulo, titulo, Qt::AlignHCenter | Qt::AlignVCenter);
    cab.texto(QRectF(0, 0, 160, 14), QStringLiteral("Data: ") + hoje.toString(QStringLiteral("dd/MM/yyyy")), fonte);
    cab.calculado(QRectF(largura - 160, 0, 160, 14),
                  [](const RelatorioBandas& r) { return QStringLiteral("Folha: ") + QString::number(r.paginaAtual()); }, fonte,
                  Qt::AlignRight | Qt::AlignTop);
    cab.linha(0, 28, largura, 28);

    Banda& col = rel->adicionaBanda(TipoBanda::CabecalhoColunas, alturaLinha * 4 + 4);
    col.molduraBase = true;
    col.texto(QRectF(0, 0, meio - 10, alturaLinha), QString::fromUtf8(grupo1), negrito, Qt::AlignHCenter | Qt::AlignTop);
    col.texto(QRectF(meio, 0, largura - meio, alturaLinha), QString::fromUtf8(grupo2), negrito, Qt::AlignHCenter | Qt::AlignTop);
    col.linha(0, alturaLinha, meio - 10, alturaLinha);
    col.linha(meio, alturaLinha, largura, alturaLinha);
    Banda& det = rel->adicionaBanda(TipoBanda::Detalhe, alturaLinha * 3 + 4);
    det.molduraBase = true;
    for (const Coluna& c : colunas) {
        const Qt::Alignment al = (c.tipo == Tipo::Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        col.texto(QRectF(c.x, alturaLinha * (c.linha + 1), c.largura, alturaLinha), QString::fromUtf8(c.titulo), negrito, al);
        ElementoBanda& e = det.campo(QRectF(c.x, alturaLinha * c.linha, c.largura, alturaLinha), QString::fromLatin1(c.campo), fonte, al);
        e.formata = [t = c.tipo](const QVariant& v) { return formata(v, t); };
    }
    rel->defineRegistros(registros);
    return rel;
}

}  // namespace

std::unique_ptr<RelatorioBandas> MontaRelHistoricoContratantes(BaseDados& base, const QList<QVariantMap>& linhas, const QDate& hoje)
{
    QHash<QString, Cadastro> cache;
    QList<QVariantMap> registros;
    for (QVariantMap m : linhas) {
        poeCadastro(m, cadastro(base, cache, m.value(QStringLiteral("Filial")).toLongLong(), m.value(QStringLiteral("Cod_Clifor")).toLongLong()),
                    QString());
        registros.append(m);
    }
    const QList<Coluna> colunas = colunasPessoa() + QList<Coluna>{
        {0, 650, 90, "Data", "DataUltAditivo", Tipo::Data},
        {0, 745, 90, "% Taxa", "Taxa_Mes", Tipo::Valor},
        {0, 840, 100, "Deságio", "Vlr_Desag", Tipo::Valor},
        {1, 650, 90, "Comissão", "Vlr_Adval", Tipo::Valor},
        {1, 745, 90, "Desp.Banc.", "Taxa_Cobr", Tipo::Valor},
        {1, 840, 100, "IOF", "Vlr_IOF", Tipo::Valor},
        {2, 650, 90, "IOF CPL", "Vlr_CPMF", Tipo::Valor},
        {2, 745, 90, "Vlr.Duplicatas", "Vlr_Dupl", Tipo::Valor},
        {2, 840, 100, "Vlr.Creditado", "Vlr_Liq", Tipo::Valor},
    };
    return monta(registros, hoje, "Dados do Contratante", "Última Negociação", colunas);
}

std::unique_ptr<RelatorioBandas> MontaRelHistoricoSacados(BaseDados& base, const QList<QVariantMap>& linhas, const QDate& hoje)
{
    QHash<QString, Cadastro> cache;
    QList<QVariantMap> registros;
    for (QVariantMap m : linhas) {
        const qint64 filial = m.value(QStringLiteral("Filial")).toLongLong();
        poeCadastro(m, cadastro(base, cache, filial, m.value(QStringLiteral("Cod_Clifor")).toLongLong()), QString());
        poeCadastro(m, cadastro(base, cache, filial, m.value(QStringLiteral("Contratante")).toLongLong()), QStringLiteral("CONTRATANTE_"));
        registros.append(m);
    }
    const QList<Coluna> colunas = colunasPessoa() + QList<Coluna>{
        {0, 650, 390, "Razão Social", "CONTRATANTE_NOME"},
        {1, 650, 390, "Fantasia", "CONTRATANTE_FANTASIA"},
        {2, 650, 150, "CNPJ", "CONTRATANTE_CGC"},
    };
    return monta(registros, hoje, "Dados do Sacado", "Dados do Contratante", colunas);
}
