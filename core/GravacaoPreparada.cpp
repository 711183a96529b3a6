#include "core/GravacaoPreparada.h"

#include "core/ChaveRepetida.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull(); }

thread_local GravacoesPreparadas* emUso = nullptr;
}  // namespace

GravacaoPreparada::GravacaoPreparada(BaseDados& base, const QString& nomeArquivo) : m_tabela(base, nomeArquivo)
{
    inicializa();
}

GravacaoPreparada::GravacaoPreparada(BaseDados& base, const QString& nomeArquivo, const DeclaracaoTabela& declaracao)
    : m_tabela(base, nomeArquivo, declaracao)
{
    inicializa();
}

void GravacaoPreparada::inicializa()
{
    const DeclaracaoTabela& d = m_tabela.declaracao();
    m_chavePropria = !d.temAutoInc() && !d.chave.isEmpty();
    for (const Campo& c : d.campos) {
        m_vazios << m_tabela.paraGravar(c.nome, QVariant());
        m_chaveTexto << (c.tipo == TipoCampo::Texto && c.tamanho > 0 && d.chave.contains(c.nome, Qt::CaseInsensitive));
    }
}

QSqlQuery* GravacaoPreparada::prepara(const QString& sql, QString* erro)
{
    auto i = m_preparadas.constFind(sql);
    if (i != m_preparadas.cend())
        return i.value().get();
    bool ok = false;
    std::shared_ptr<QSqlQuery> q = base().preparada(sql, &ok);
    if (!ok) {
        DefineErro(erro, BaseDados::textoFalha(q->lastError()));
        return nullptr;
    }
    m_preparadas.insert(sql, q);
    return q.get();
}

int GravacaoPreparada::coluna(const QString& campo)
{
    auto i = m_colunas.constFind(campo);
    if (i == m_colunas.cend())
        i = m_colunas.insert(campo, m_tabela.declaracao().posicao(campo));
    return i.value();
}

bool GravacaoPreparada::insere(const QStringList& campos, const QVariantList& valores, QString* erro)
{
    return grava(campos, valores, false, nullptr, erro);
}

bool GravacaoPreparada::insereSeAusente(const QStringList& campos, const QVariantList& valores, bool* inserida, QString* erro)
{
    return grava(campos, valores, true, inserida, erro);
}

bool GravacaoPreparada::grava(const QStringList& campos, const QVariantList& valores, bool seAusente, bool* inserida,
                              QString* erro)
{
    if (inserida)
        *inserida = false;
    const DeclaracaoTabela& d = m_tabela.declaracao();
    if (d.campos.isEmpty()) {
        DefineErro(erro, QStringLiteral("Tabela não declarada: %1").arg(nome()));
        return false;
    }
    if (!m_chavePropria) {
        DefineErro(erro, QStringLiteral("Tabela sem chave própria: %1").arg(nome()));
        return false;
    }
    QVariantList linha = m_vazios;
    QList<int> longas;  // key text fields given a longer text: refused, never cut
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const int col = coluna(campos[i]);
        if (col < 0) {
            DefineErro(erro, QStringLiteral("Campo %1 não existe em %2").arg(campos[i], nome()));
            return false;
        }
        const Campo& c = d.campos[col];
        const QVariant& v = valores.at(i);
        if (m_chaveTexto.at(col)) {
            longas.removeAll(col);
            if (!vazio(v) && v.toString().size() > c.tamanho)
                longas << col;
        }
        linha[col] = m_tabela.paraGravar(c.nome, v);
    }
    // Key text is written as '' when empty: empty all the same for a required field.
    const auto semValor = [](const QVariant& v) {
        return vazio(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    for (qsizetype i = 0; i < d.campos.size(); ++i)
        if (d.campos[i].obrigatorio && semValor(linha[i])) {
            DefineErro(erro, QStringLiteral("Campo %1 deve ter um valor").arg(d.campos[i].nome));
            return false;
        }
    if (!longas.isEmpty()) {
        const Campo& c = d.campos[longas.first()];
        DefineErro(erro, TextoChaveLonga(c.nome, nome(), c.tamanho));
        return false;
    }

    // As the post: SQLite leaves empty columns out (no column it may omit has a default);
    // PostgreSQL names them all and skips a held key instead of aborting the operation.
    const bool pg = base().tipo() == TipoBase::PostgreSQL;
    const bool todas = pg || seAusente;
    QByteArray forma(d.campos.size() + 1, '0');
    bool alguma = false;
    for (qsizetype i = 0; i < d.campos.size(); ++i)
        if (todas || !vazio(linha[i])) {
            forma[i] = '1';
            alguma = true;
        }
    // A row holding nothing still names its columns.
    for (qsizetype i = 0; !alguma && i < d.campos.size(); ++i)
        forma[i] = '1';
    forma[d.campos.size()] = seAusente ? 'S' : 'N';
    QSqlQuery* q = m_insercoes.value(forma);
    if (!q) {
        QStringList cols;
        for (qsizetype i = 0; i < d.campos.size(); ++i)
            if (forma[i] == '1')
                cols << d.campos[i].nome;
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                          .arg(m_tabela.nomeSql(), cols.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(cols.size() - 1));
        if (pg || seAusente)
            sql += QStringLiteral(" ON CONFLICT DO NOTHING");
        q = prepara(sql, erro);
        if (!q)
            return false;
        m_insercoes.insert(forma, q);
    }
    int p = 0;
    for (qsizetype i = 0; i < d.campos.size(); ++i)
        if (forma[i] == '1')
            q->bindValue(p++, linha[i]);
    bool gravou;
    {
        BaseDados::VezDeEscrever vez(base());
        gravou = q->exec();
    }
    if (!gravou) {
        DefineErro(erro, BaseDados::textoFalha(q->lastError()));
        q->finish();
        return false;
    }
    const bool nova = q->numRowsAffected() > 0;
    q->finish();
    if (inserida)
        *inserida = nova;
    if (!nova && !seAusente) {
        DefineErro(erro, TextoChaveRepetida(m_tabela.nomeSql()));
        return false;
    }
    return true;
}

GravacaoPreparada& GravacoesPreparadas::da(BaseDados& base, const QString& nomeArquivo)
{
    for (const auto& g : m_gravacoes)
        if (&g->base() == &base && g->nome() == nomeArquivo)
            return *g;
    m_gravacoes.push_back(std::make_unique<GravacaoPreparada>(base, nomeArquivo));
    return *m_gravacoes.back();
}

GravacoesEmUso::GravacoesEmUso(GravacoesPreparadas& g) : m_anterior(emUso)
{
    if (!emUso)
        emUso = &g;
}

GravacoesEmUso::~GravacoesEmUso() { emUso = m_anterior; }

GravacaoPreparada& GravacaoDaVez(BaseDados& base, const QString& nomeArquivo, std::optional<GravacaoPreparada>& propria,
                                 bool guardada)
{
    if (guardada && emUso)
        return emUso->da(base, nomeArquivo);
    return propria.emplace(base, nomeArquivo);
}
