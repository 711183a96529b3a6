#include "core/SelecaoMultipla.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <QDate>
#include <QSqlField>
#include <QSqlRecord>

namespace {

struct Extra {
    const char* campo;
    const char* titulo;  // nullptr: the field's name
    int largura;
    bool pesquisa;       // also offered in "Pesquisar Em"
};

bool contem(const QString& maiusculo, const char* nome) { return maiusculo.contains(QLatin1String(nome)); }

bool ehEstproma(const QString& m) { return contem(m, "ESTPROMA") && !contem(m, "ESTPROMANCM"); }

bool tipoInteiro(QMetaType::Type t)
{
    switch (t) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString textoCelula(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return Consulta::dataDe(v).toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

}  // namespace

QString SelecaoMultiplaRegras::mensagemMaximo()
{
    return QStringLiteral("O numero máximo de registros possiveis de selecionar já foi ultrapassado!");
}

SelecaoMultiplaRegras::SelecaoMultiplaRegras(const ArgsSelecaoMultipla& args) : m_args(args)
{
    if (!m_args.base)
        m_args.base = &BaseDados::Norvel();
    if (m_args.aliasCodigo.isEmpty())
        m_args.aliasCodigo = QStringLiteral("Codigo");
    m_selecao = m_args.selecao;
    m_ordem = m_args.ordem;

    // The known tables bring their own selection with the columns shown beside the code.
    const QString original = m_selecao.toUpper();
    if (ehEstproma(original))
        m_selecao = QStringLiteral("SELECT Cod_Reduz AS Codigo, Nome1 AS Descricao, Unid_Pad, Marca, Referencia, "
                                   "Filial, Situacao, RefFornec, NOME2, LOCALIZA FROM ESTPROMA");
    else if (contem(original, "CLIFOR"))
        m_selecao = QStringLiteral("SELECT Cod_Clifor AS Codigo, Nome AS Descricao, FANTASIA, CIDADE, BAIRRO, "
                                   "ENDERECO, COMPLEMENTO, CGC, TELEFONE1, E_Mail, Observacao, Observa2 FROM Clifor");

    ColunaSelecao codigo{m_args.aliasCodigo, QStringLiteral("Codigo"), 43};
    ColunaSelecao descricao{QStringLiteral("Descricao"), QStringLiteral("Descricao"), 443};
    QList<Extra> extras;
    const QString m = m_selecao.toUpper();
    if (ehEstproma(m)) {
        extras = {{"Unid_Pad", nullptr, 30, true},  {"Marca", nullptr, 100, true},
                  {"Referencia", nullptr, 100, true}, {"RefFornec", nullptr, 100, true},
                  {"NOME2", nullptr, 100, true},     {"LOCALIZA", nullptr, 100, true}};
    } else if (contem(m, "ESTPROMANCM")) {
        codigo.largura = 100;
        descricao.largura = 390;
    } else if (contem(m, "CARIMBO")) {
        descricao.largura = 100;
        extras = {{"CAR_DESC1", "Linha 1", 100, true}, {"CAR_DESC2", "Linha 2", 125, true},
                  {"CAR_DESC3", "Linha 3", 125, true}, {"CAR_DESC4", "Linha 4", 125, true},
                  {"CAR_DESC5", "Linha 5", 125, true}, {"CAR_DESC6", "Linha 6", 125, true}};
    } else if (contem(m, "CONTASREFERENCIAL")) {
        extras = {{"DtInicioValidade", "Inicio Validade", 70, false},
                  {"DtFimValidade", "Fim Validade", 70, false},
                  {"Tipo", nullptr, 20, false}};
    } else if (contem(m, "TABISENCAOOUTRASICMSRS")) {
        extras = {{"Tipo", nullptr, 35, false},
                  {"ValidadeInicial", "Inicio Validade", 70, false},
                  {"ValidadeFinal", "Fim Validade", 70, false}};
    } else if (contem(m, "CLIFOR")) {
        extras = {{"FANTASIA", nullptr, 100, true},   {"CIDADE", nullptr, 125, true},   {"BAIRRO", nullptr, 125, true},
                  {"ENDERECO", nullptr, 175, true},   {"COMPLEMENTO", nullptr, 120, true},
                  {"CGC", nullptr, 100, true},        {"TELEFONE1", nullptr, 100, true},
                  {"E_Mail", nullptr, 100, true},     {"Observacao", nullptr, 100, true},
                  {"Observa2", nullptr, 100, true}};
    }
    m_colunas << codigo << descricao;
    m_camposPesquisa << QStringLiteral("Codigo") << QStringLiteral("Descricao");
    for (const Extra& e : extras) {
        const QString campo = QString::fromLatin1(e.campo);
        m_colunas << ColunaSelecao{campo, e.titulo ? QString::fromUtf8(e.titulo) : campo, e.largura};
        if (e.pesquisa)
            m_camposPesquisa << campo;
    }
    m_ncol = m_colunas.size();
}

QString SelecaoMultiplaRegras::condicaoPesquisa(QVariantList& valores) const
{
    if (m_campo.isEmpty() || m_valor.isEmpty())
        return {};
    QString coluna = m_campo;
    QString resultado = m_campo;
    if (m_campo == QLatin1String("Codigo")) {
        coluna = m_args.campoChave;
        resultado = m_args.aliasCodigo;
    } else if (m_campo == QLatin1String("Descricao")) {
        coluna = m_args.campoDescricao;
    }
    if (tipoInteiro(m_tipos.value(resultado.toUpper(), QMetaType::QString))) {
        bool ok = false;
        const qlonglong n = m_valor.trimmed().toLongLong(&ok);
        if (!ok)
            return QStringLiteral("1 = 0");
        valores << n;
        return coluna + QStringLiteral(" = ?");
    }
    const QString v = m_valor.toUpper();
    valores << (m_modo == Modo::Iniciando ? v + QLatin1Char('%') : QLatin1Char('%') + v + QLatin1Char('%'));
    return m_args.base->maiusculas(coluna) + QStringLiteral(" LIKE ?");
}

QString SelecaoMultiplaRegras::sqlLista() const
{
    QVariantList v;
    const QString pesquisa = condicaoPesquisa(v);
    QString condicao = m_args.condicao.trimmed();
    if (!pesquisa.isEmpty()) {
        if (condicao.isEmpty())
            condicao = QStringLiteral("WHERE ") + pesquisa;
        else if (condicao.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive))
            // Parenthesised, so an OR in the caller's condition still holds for the search.
            condicao = QStringLiteral("WHERE (") + condicao.mid(6).trimmed() + QStringLiteral(") AND ") + pesquisa;
        else
            condicao += QStringLiteral(" AND ") + pesquisa;
    }
    QStringList partes{m_selecao.trimmed()};
    if (!condicao.isEmpty())
        partes << condicao;
    if (!m_ordem.trimmed().isEmpty())
        partes << m_ordem.trimmed();
    return partes.join(QLatin1Char(' '));
}

QVariantList SelecaoMultiplaRegras::valoresLista() const
{
    QVariantList v = m_args.valoresCondicao;
    condicaoPesquisa(v);
    return v;
}

bool SelecaoMultiplaRegras::carrega(QString* erro)
{
    Consulta q(*m_args.base, sqlLista(), valoresLista());
    if (!q.executa(erro))
        return false;
    const QSqlRecord r = q.registro();
    if (m_tipos.isEmpty())
        for (int i = 0; i < r.count(); ++i)
            m_tipos.insert(r.fieldName(i).toUpper(), static_cast<QMetaType::Type>(r.field(i).metaType().id()));
    QVector<int> indices;
    for (const ColunaSelecao& c : m_colunas)
        indices << r.indexOf(c.campo);
    const qsizetype anterior = m_celulas.size();
    m_celulas.clear();
    m_celulas.reserve(anterior);
    while (q.proximo())
        for (int i : indices)
            m_celulas << (i < 0 ? QString() : textoCelula(q.valor(i)));
    m_linhaAtual = 0;
    return true;
}

bool SelecaoMultiplaRegras::abre(QString* erro)
{
    if (!carrega(erro))
        return false;
    QString texto = m_args.textoAtual;
    if (!m_args.aspas.isEmpty())
        texto.remove(m_args.aspas);
    const QStringList pedidos = texto.split(QLatin1Char(','));
    QHash<QString, int> linhaDoCodigo;
    if (!texto.trimmed().isEmpty())
        for (int i = linhas() - 1; i >= 0; --i)
            linhaDoCodigo.insert(codigo(i), i);
    for (const QString& p : pedidos) {
        const int linha = linhaDoCodigo.value(p.trimmed(), -1);
        if (linha >= 0 && !adicionaLinha(linha))
            break;
    }
    return true;
}

bool SelecaoMultiplaRegras::pesquisa(const QString& campo, const QString& valor, Modo modo, QString* erro)
{
    m_campo = campo;
    m_valor = valor;
    m_modo = modo;
    return carrega(erro);
}

bool SelecaoMultiplaRegras::ordenaPor(int coluna, QString* erro)
{
    if (coluna == 0)
        m_ordem = QStringLiteral("Order by ") + m_args.campoChave;
    else if (coluna == 1)
        m_ordem = QStringLiteral("Order by ") + m_args.campoDescricao;
    else
        return true;
    m_colunaOrdem = coluna;
    return carrega(erro);
}

void SelecaoMultiplaRegras::defineLinhaAtual(int linha)
{
    if (linha >= 0 && linha < linhas())
        m_linhaAtual = linha;
}

bool SelecaoMultiplaRegras::adicionaLinha(int linha)
{
    if (noMaximo()) {
        Dialogo().mensagem(mensagemMaximo());
        return false;
    }
    if (linha < 0 || linha >= linhas())
        return true;
    // The selection box keeps codes of 20 and descriptions of 40 characters.
    const QString c = codigo(linha).left(20);
    if (!m_codigos.count(c)) {
        m_codigos.insert(c);
        m_selecionados.append({c, descricao(linha).left(40)});
    }
    return true;
}

bool SelecaoMultiplaRegras::adiciona()
{
    if (noMaximo()) {
        Dialogo().mensagem(mensagemMaximo());
        return false;
    }
    if (m_linhaAtual >= linhas() || selecionado(codigo(m_linhaAtual).left(20)))
        return false;
    adicionaLinha(m_linhaAtual);
    if (m_linhaAtual + 1 < linhas())
        ++m_linhaAtual;
    return true;
}

SelecaoMultiplaRegras::DuploClique SelecaoMultiplaRegras::duploClique()
{
    if (noMaximo()) {
        Dialogo().mensagem(mensagemMaximo());
        return DuploClique::Maximo;
    }
    if (m_args.maximo == 1) {
        adicionaLinha(m_linhaAtual);
        return DuploClique::Confirma;
    }
    adiciona();
    return DuploClique::Adicionado;
}

void SelecaoMultiplaRegras::insereTodos(const QList<int>& marcadas)
{
    if (!marcadas.isEmpty()) {
        for (int linha : marcadas)
            if (!adicionaLinha(linha))
                return;
        return;
    }
    // One set lookup per row keeps a walk over the whole list linear.
    const int n = linhas();
    m_codigos.reserve(m_codigos.size() + size_t(n));
    m_selecionados.reserve(m_selecionados.size() + n);
    for (int i = 0; i < n; ++i) {
        const QString c = codigo(i).left(20);
        if (m_codigos.count(c))
            continue;
        if (noMaximo()) {
            Dialogo().mensagem(mensagemMaximo());
            return;
        }
        m_codigos.insert(c);
        m_selecionados.append({c, descricao(i).left(40)});
    }
}

void SelecaoMultiplaRegras::remove(int linhaSelecao)
{
    if (linhaSelecao < 0 || linhaSelecao >= m_selecionados.size())
        return;
    m_codigos.erase(m_selecionados.at(linhaSelecao).first);
    m_selecionados.removeAt(linhaSelecao);
}

void SelecaoMultiplaRegras::limpa()
{
    m_selecionados.clear();
    m_codigos.clear();
    m_limpou = true;
    m_linhaAtual = 0;
}

QString SelecaoMultiplaRegras::confirma()
{
    if (m_selecionados.isEmpty() && !m_limpou && m_clicouLista)
        adicionaLinha(m_linhaAtual);
    QStringList codigos;
    QStringList partes;
    for (const auto& s : m_selecionados) {
        codigos << s.first;
        partes << m_args.aspas + s.first + m_args.aspas;
    }
    m_resultado.confirmado = true;
    m_resultado.texto = partes.join(QLatin1Char(','));
    m_resultado.codigos = codigos;
    return m_resultado.texto;
}

ResultadoSelecaoMultipla SelecaoMultipla(const ArgsSelecaoMultipla& args)
{
    ResultadoSelecaoMultipla r;
    r.texto = args.textoAtual;
    SelecaoMultiplaRegras regras(args);
    QString erro;
    if (!regras.abre(&erro)) {
        Dialogo().erro(erro);
        return r;
    }
    if (!Dialogo().selecaoMultipla(regras))
        return r;
    if (!regras.resultado().confirmado)
        regras.confirma();
    r = regras.resultado();
    Sessao().ListaSelecionada = r.texto;
    return r;
}

QStringList PreencheCodigos(const QString& separador, const QString& texto)
{
    QStringList pedacos = texto.split(separador);
    if (!pedacos.isEmpty() && pedacos.last().isEmpty())
        pedacos.removeLast();
    return pedacos;
}

QString EscolheUmClifor(const QString& janela)
{
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral(" SELECT Cod_Clifor as Codigo, Nome as Descricao FROM \"Clifor.DB\" Clifor ");
    a.condicao = QStringLiteral(" Where filial=?");
    a.valoresCondicao = {Sessao().CodigoFilial};
    a.campoChave = QStringLiteral("Cod_Clifor");
    a.campoDescricao = QStringLiteral("Nome");
    a.maximo = 1;
    a.janela = janela;
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    return r.confirmado && !r.codigos.isEmpty() ? r.codigos.first() : QString();
}
