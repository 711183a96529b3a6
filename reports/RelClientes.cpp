#include "reports/RelClientes.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Regional.h"
#include "titles/RegrasTitulos.h"

#include <QSet>

#include <algorithm>

namespace {
QString txt(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }
qint64 inteiro(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toLongLong(); }
QDate data(const QVariantMap& m, const char* campo) { return Consulta::dataDe(m.value(QString::fromLatin1(campo))); }
// A number field as typed; blank when empty.
QString numero(const QVariantMap& m, const char* campo)
{
    const QVariant v = m.value(QString::fromLatin1(campo));
    return v.isNull() || v.toString().isEmpty() ? QString() : QString::number(v.toLongLong());
}
bool ativo(const QVariantMap& m) { return m.value(QStringLiteral("ATIVO")).toBool(); }
bool passaSituacao(const QVariantMap& m, SituacaoCadastro s)
{
    return s == SituacaoCadastro::Todos || (s == SituacaoCadastro::Ativos) == ativo(m);
}
QString tituloSistema(const QString& clientes, const QString& fornecedores)
{
    return QStringLiteral("RELATORIO DE ") + (Sessao().SistemaAtual == QLatin1String("1") ? fornecedores : clientes);
}
// The system-log line of a listing whose output is open.
void gravaLogListagem(const char* janela, const QString& legenda)
{
    const DadosSessao& s = Sessao();
    GravaLogSistema(s.CodigoFilial, QString::fromLatin1(janela), QStringLiteral("R"), s.CodigoUsuario, QString(), legenda);
}
}  // namespace

QVariant TextoFiltro(const QString& t) { return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t); }

bool LeLinhasCadastro(BaseDados& base, const QStringList& tabelas, const QString& sql, const QVariantList& valores,
                      QList<QVariantMap>* linhas)
{
    QString erro;
    for (const QString& t : tabelas)
        if (!base.garanteDeclarada(t, &erro)) {
            Dialogo().erro(erro);
            return false;
        }
    Consulta q(base, sql, valores);
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    *linhas = LinhasComoMapas(q);
    return true;
}

// --- complete register

RelCadCliFor::RelCadCliFor(BaseDados& base, const ParametrosCadastroCompleto& p) : m_base(base), m_p(p)
{
    largura = 132;
}

bool RelCadCliFor::prepara()
{
    using O = ParametrosCadastroCompleto::Ordem;
    if (m_p.ordem == O::Nenhuma) {
        Dialogo().erro(QStringLiteral("Escolha a ordem do relatório."));
        return false;
    }
    titulo = tituloSistema(QStringLiteral("CLIENTES"), QStringLiteral("FORNECEDORES"));
    const int filial = Sessao().CodigoFilial;
    if (m_p.ordem == O::Alfabetica)
        return LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB")},
                                QStringLiteral("SELECT * FROM Clifor WHERE Filial = ? AND COALESCE(NOME, '') >= ? "
                                               "ORDER BY COALESCE(NOME, ''), Cod_Clifor"),
                                {filial, TextoFiltro(m_p.nomeInicial)}, &m_linhas);
    return LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB")},
                            QStringLiteral("SELECT * FROM Clifor WHERE Filial = ? AND Cod_Clifor >= ? ORDER BY Cod_Clifor"),
                            {filial, m_p.codigoInicial}, &m_linhas);
}

void RelCadCliFor::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(49, QStringLiteral("ENDERECO"));
    texto(90, QStringLiteral("CIDADE"));
    texto(111, QStringLiteral("CEP"));
    texto(121, QStringLiteral("UF"));
    texto(124, QStringLiteral("DAT.CAD."));
    proxima();
    texto(8, QStringLiteral("FANTASIA"));
    texto(49, QStringLiteral("ENDERECO COBRANCA"));
    texto(90, QStringLiteral("CIDADE COBRANCA"));
    texto(111, QStringLiteral("CEP COBR."));
    texto(122, QStringLiteral("UF"));
    texto(125, QStringLiteral("COD.CONC"));
    proxima();
    texto(8, QStringLiteral("CGC"));
    texto(26, QStringLiteral("INSCRICAO EST."));
    texto(41, QStringLiteral("CX.POST"));
    texto(49, QStringLiteral("ENDERECO ENTREGA"));
    texto(90, QStringLiteral("CIDADE ENTREGA"));
    texto(111, QStringLiteral("CEP ENTR."));
    texto(122, QStringLiteral("UF"));
    proxima();
    texto(8, QStringLiteral("ICM"));
    texto(14, QStringLiteral("TELE"));
    texto(29, QStringLiteral("FAX"));
    texto(44, QStringLiteral("TELEFONE-1"));
    texto(59, QStringLiteral("TELEFONE-2"));
    texto(73, QStringLiteral("ULT.COMPR."));
    texto(91, QStringLiteral("VALOR COMPR."));
    texto(112, QStringLiteral("COMPRA MAIOR"));
    proxima();
    texto(8, QStringLiteral("COMIS"));
    texto(14, QStringLiteral("VEND.1"));
    texto(21, QStringLiteral("VEND.2"));
    texto(28, QStringLiteral("REGIAO"));
    texto(35, QStringLiteral("BANCO"));
    texto(44, QStringLiteral("CONTATO"));
    texto(65, QStringLiteral("OBSERVACOES"));
}

void RelCadCliFor::corpo()
{
    if (!emTela())
        gravaLogListagem("FoRelCadCliFor", QStringLiteral("Relatorio do Cadastro - Completo"));
    const bool alfabetica = m_p.ordem == ParametrosCadastroCompleto::Ordem::Alfabetica;
    for (const QVariantMap& m : m_linhas) {
        if (!continua())
            return;
        const qint64 codigo = inteiro(m, "COD_CLIFOR");
        if (alfabetica ? txt(m, "NOME") > m_p.nomeFinal : codigo > m_p.codigoFinal)
            break;
        if (alfabetica && (codigo < m_p.codigoInicial || codigo > m_p.codigoFinal))
            continue;
        if (!m_p.inativos && !ativo(m))
            continue;
        avanca();
        campo(1, f.limpa().inteiro(codigo, 6, 6));
        texto(8, txt(m, "NOME"));
        texto(49, txt(m, "ENDERECO").trimmed() + numero(m, "NUMERO"));
        texto(89, txt(m, "CIDADE"));
        texto(111, txt(m, "COD_CEPEND"));
        texto(120, txt(m, "ESTADO"));
        texto(123, TextoData(data(m, "DATA_CAD")));
        proxima();
        texto(8, txt(m, "FANTASIA"));
        texto(49, txt(m, "END_COB").trimmed() + numero(m, "NUM_COB"));
        texto(90, txt(m, "CID_COB"));
        texto(111, txt(m, "COD_CEPCOB"));
        texto(122, txt(m, "EST_COB"));
        proxima();
        texto(8, txt(m, "CGC"));
        texto(27, txt(m, "INSC_EST"));
        texto(49, txt(m, "END_ENT"));
        texto(90, txt(m, "CID_ENT"));
        texto(111, txt(m, "COD_CEPENT"));
        texto(122, txt(m, "EST_ENT"));
        proxima();
        texto(28, txt(m, "FAX"));
        texto(43, txt(m, "DDDFONE1") + txt(m, "TELEFONE1"));
        texto(58, txt(m, "DDDFONE2") + txt(m, "TELEFONE2"));
        texto(73, TextoData(data(m, "DATA_ULTC")));
        campo(82, f.limpa().numero(Dinheiro::deVariant(m.value(QStringLiteral("VALOR_ULTC"))), 14, 2));
        campo(103, f.limpa().numero(Dinheiro::deVariant(m.value(QStringLiteral("MAIOR_COM"))), 14, 2));
        proxima();
        campo(13, f.limpa().inteiro(inteiro(m, "COD_VEND1"), 6, 6));
        texto(43, txt(m, "NOM_CONTAT"));
        texto(64, txt(m, "OBSERVACAO"));
    }
}

// --- simple register

QStringList OrdensCadastroSimples()
{
    return {QStringLiteral("Alfabetica"),           QStringLiteral("Codigo"),
            QStringLiteral("Vendedor/Nome"),        QStringLiteral("Vendedor/Cidade/Nome"),
            QStringLiteral("Vendedor/Fantasia"),    QStringLiteral("Vendedor/Cidade/Bairro/Nome")};
}

RelCadCliForSimples::RelCadCliForSimples(BaseDados& base, const ParametrosCadastroSimples& p) : m_base(base), m_p(p)
{
    margemQuebra = 6;
}

int RelCadCliForSimples::colunasPagina() const { return m_p.telefones ? 80 : 136; }

bool RelCadCliForSimples::prepara()
{
    titulo = tituloSistema(QStringLiteral("CLIENTES - SIMPLES"), QStringLiteral("FORNECEDORES - SIMPLES"));
    static const char* const ordens[] = {
        " ORDER BY COALESCE(C.NOME, ''), C.Cod_Clifor",
        " ORDER BY C.Cod_Clifor",
        " ORDER BY C.COD_VEND1, COALESCE(C.NOME, ''), C.Cod_Clifor",
        " ORDER BY C.COD_VEND1, COALESCE(C.CIDADE, ''), COALESCE(C.NOME, ''), C.Cod_Clifor",
        " ORDER BY C.COD_VEND1, COALESCE(C.FANTASIA, ''), C.Cod_Clifor",
        " ORDER BY C.COD_VEND1, COALESCE(C.CIDADE, ''), COALESCE(C.BAIRRO, ''), COALESCE(C.NOME, ''), C.Cod_Clifor",
    };
    QString sql = QStringLiteral("SELECT C.*, C2.DTAULTPAG FROM Clifor C LEFT JOIN Clifor2 C2 ON C2.Filial = C.Filial "
                                 "AND C2.Cod_Clifor = C.Cod_Clifor WHERE C.Filial = ?");
    if (m_p.ordem >= 0 && m_p.ordem < 6)
        sql += QString::fromLatin1(ordens[m_p.ordem]);
    return LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB"), QStringLiteral("Clifor2.DB")}, sql, {Sessao().CodigoFilial},
                            &m_linhas);
}

void RelCadCliForSimples::cabecalho()
{
    Impressao().ImprimeFolha = true;
    RelatorioTexto::cabecalho();
}

void RelCadCliForSimples::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, porFantasia() ? QStringLiteral("FANTASIA") : QStringLiteral("NOME"));
    if (m_p.telefones) {
        texto(50, QStringLiteral("TELEFONES"));
        if (m_p.dataPagto.isValid())
            texto(70, QStringLiteral("DT.ULT.PAG"));
    } else if (m_p.encadernacao) {
        texto(49, QStringLiteral("UF"));
        texto(52, QStringLiteral("CNPJ"));
        texto(67, QStringLiteral("INSC.EST."));
    } else {
        texto(49, porFantasia() ? QStringLiteral("NOME") : QStringLiteral("FANTASIA"));
        texto(90, QStringLiteral("TELEFONE        CGC            INSC.EST."));
        proxima();
        texto(8, QStringLiteral("ENDERECO"));
        texto(65, QStringLiteral("BAIRRO                   CIDADE                  UF     CEP"));
    }
    if (porVendedor()) {
        proxima();
        texto(1, QStringLiteral("VENDEDOR : ") + QString::number(m_vendedor));
    }
}

void RelCadCliForSimples::corpo()
{
    if (!emTela()) {
        gravaLogListagem("FoRelCadCliForSimples", QStringLiteral("Relatorio do Cadastro - Simples"));
        if (m_p.paginaInicial > 1)
            Impressao().PaginaInicial = m_p.paginaInicial;
    }
    const QString estado = m_p.estado.trimmed();
    const int passo = Sessao().EdicaoFilial == EdicaoLinhaEntreRegistros ? 2 : 1;
    bool algum = false;
    qint64 anterior = 0;
    for (const QVariantMap& m : m_linhas) {
        if (!continua())
            return;
        const qint64 codigo = inteiro(m, "COD_CLIFOR");
        const QString cidade = txt(m, "CIDADE");
        const QString nome = porFantasia() ? txt(m, "FANTASIA") : txt(m, "NOME");
        const qint64 vendedor = inteiro(m, "COD_VEND1");
        if (codigo < m_p.codigoInicial || codigo > m_p.codigoFinal || cidade < m_p.pracaInicial || cidade > m_p.pracaFinal
            || nome < m_p.nomeInicial || nome > m_p.nomeFinal)
            continue;
        if (m_p.dataPagto.isValid()) {
            const QDate pago = data(m, "DTAULTPAG");
            if (!pago.isValid() || pago < m_p.dataPagto)
                continue;
        }
        if ((!estado.isEmpty() && txt(m, "ESTADO") != estado) || vendedor < m_p.vendedorInicial || vendedor > m_p.vendedorFinal)
            continue;
        if (porVendedor()) {
            if (algum && vendedor != anterior)
                pedePagina();
            anterior = vendedor;
            algum = true;
        }
        if (!passaSituacao(m, m_p.situacao) || (m_p.ipiSuspenso && !m.value(QStringLiteral("IPISUSPENSO")).toBool())
            || (m_p.email && txt(m, "E_MAIL").trimmed().isEmpty()))
            continue;
        m_vendedor = vendedor;
        avanca(passo);
        campo(1, f.limpa().inteiro(codigo, 6, 6));
        texto(8, nome);
        if (m_p.telefones) {
            texto(50, txt(m, "DDDFONE1") + QStringLiteral(" - ") + txt(m, "TELEFONE1").trimmed() + QStringLiteral(" / ")
                          + txt(m, "DDDFONE2") + QStringLiteral(" - ") + txt(m, "TELEFONE2").trimmed());
            if (m_p.dataPagto.isValid())
                texto(70, TextoData(data(m, "DTAULTPAG")));
        } else if (m_p.encadernacao) {
            texto(49, txt(m, "ESTADO"));
            texto(52, txt(m, "CGC"));
            texto(67, txt(m, "INSC_EST"));
        } else {
            texto(49, porFantasia() ? txt(m, "NOME") : txt(m, "FANTASIA"));
            texto(90, txt(m, "DDDFONE1") + QLatin1Char(' ') + txt(m, "TELEFONE1"));
            texto(106, txt(m, "CGC"));
            texto(121, txt(m, "INSC_EST"));
            proxima();
            QString endereco = txt(m, "ENDERECO") + QStringLiteral(", ") + numero(m, "NUMERO");
            if (!txt(m, "COMPLEMENTO").isEmpty())
                endereco += QStringLiteral(" - ") + txt(m, "COMPLEMENTO");
            texto(8, endereco);
            texto(65, txt(m, "BAIRRO"));
            texto(90, cidade);
            texto(114, txt(m, "ESTADO"));
            texto(121, txt(m, "COD_CEPEND"));
            if (!txt(m, "E_MAIL").isEmpty()) {
                proxima();
                texto(8, QStringLiteral("E-Mail: ") + txt(m, "E_MAIL"));
            }
        }
    }
}

// --- by city

QStringList CidadesDoCadastro(BaseDados& base)
{
    QList<QVariantMap> l;
    QStringList r;
    if (!LeLinhasCadastro(base, {QStringLiteral("Clifor.DB")},
                          QStringLiteral("SELECT CIDADE FROM Clifor GROUP BY CIDADE ORDER BY CIDADE"), {}, &l))
        return r;
    for (const QVariantMap& m : l)
        r << txt(m, "CIDADE");
    return r;
}

QStringList CidadesDoFiltro(const QStringList& escolhidas, int totalCidades)
{
    return escolhidas.size() >= totalCidades ? QStringList() : escolhidas;
}

RelClientesPorCidade::RelClientesPorCidade(BaseDados& base, const ParametrosClientesCidade& p) : m_base(base), m_p(p)
{
    largura = 136;
    confirmaDepoisDoDialogo = true;
}

bool RelClientesPorCidade::prepara()
{
    titulo = QStringLiteral("RELATORIO DE CLIENTES POR CIDADE: ");
    const int ed = Sessao().EdicaoFilial;
    m_conceito = EdicaoConceitoCliente(ed);
    QString sql = QStringLiteral("SELECT * FROM Clifor WHERE Filial = ? AND Cod_Clifor >= ? AND Cod_Clifor <= ? "
                                 "AND CIDADE >= ? AND CIDADE <= ? AND NOME >= ? AND NOME <= ?");
    QVariantList v{Sessao().CodigoFilial,        m_p.codigoInicial,         m_p.codigoFinal,
                   TextoFiltro(m_p.cidadeInicial), TextoFiltro(m_p.cidadeFinal), TextoFiltro(m_p.nomeInicial),
                   TextoFiltro(m_p.nomeFinal)};
    if (!m_p.cidades.isEmpty()) {
        QStringList marcas;
        for (const QString& c : m_p.cidades) {
            marcas << QStringLiteral("?");
            v << c;
        }
        sql += QStringLiteral(" AND CIDADE IN (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += m_p.separaEstado ? QStringLiteral(" ORDER BY ESTADO, CIDADE, NOME, Cod_Clifor")
                            : QStringLiteral(" ORDER BY CIDADE, ESTADO, NOME, Cod_Clifor");
    if (!LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB"), QStringLiteral("Conceito.DB")}, sql, v, &m_linhas))
        return false;
    if (m_conceito) {
        QList<QVariantMap> c;
        if (!LeLinhasCadastro(m_base, {}, QStringLiteral("SELECT Cod_Conc, MSG_TELA FROM Conceito"), {}, &c))
            return false;
        for (const QVariantMap& m : c)
            m_conceitos.insert(inteiro(m, "COD_CONC"), txt(m, "MSG_TELA"));
    }
    return true;
}

void RelClientesPorCidade::colunas()
{
    proxima();
    texto(5, QStringLiteral("CODIGO"));
    texto(12, QStringLiteral("NOME"));
    texto(53, QStringLiteral("TELEFONE"));
    texto(74, QStringLiteral("CONTATO"));
    texto(91, QStringLiteral("ENDERECO"));
    proxima();
    texto(53, QStringLiteral("BAIRRO"));
    texto(74, QStringLiteral("CGC"));
    texto(91, QStringLiteral("INS.ESTADUAL"));
    if (m_conceito)
        texto(109, QStringLiteral("CONC"));
    texto(126, QStringLiteral("ULT.COMPRA"));
}

void RelClientesPorCidade::corpo()
{
    const QString uf = m_p.estado.trimmed();
    bool primeiroEstado = true, primeiroGrupo = true;
    QString estadoAnterior, chave;
    for (const QVariantMap& m : m_linhas) {
        if (!continua())
            return;
        const QString estado = txt(m, "ESTADO"), cidade = txt(m, "CIDADE");
        if ((!uf.isEmpty() && estado != uf) || (!m_p.inativos && !ativo(m)))
            continue;
        avanca();
        const QString grupo = QStringLiteral("CIDADE: ") + cidade + QStringLiteral(" / ") + estado;
        if (m_p.separaEstado && (primeiroEstado || estado != estadoAnterior)) {
            if (!primeiroEstado)
                avanca();
            texto(1, QStringLiteral("ESTADO: ") + estado);
            avanca();
            texto(3, grupo);
            avanca();
            chave = grupo;
            primeiroEstado = primeiroGrupo = false;
            estadoAnterior = estado;
        }
        if (primeiroGrupo || grupo != chave) {
            if (!primeiroGrupo)
                avanca();
            texto(3, grupo);
            avanca();
            chave = grupo;
            primeiroGrupo = false;
        }
        campo(5, f.limpa().inteiro(inteiro(m, "COD_CLIFOR"), 6, 6));
        texto(12, txt(m, "NOME"));
        texto(53, txt(m, "DDDFONE1"));
        texto(58, txt(m, "TELEFONE1"));
        texto(74, txt(m, "NOM_CONTAT"));
        texto(91, txt(m, "ENDERECO") + QStringLiteral(", ") + numero(m, "NUMERO"));
        avanca();
        texto(53, txt(m, "BAIRRO"));
        texto(74, txt(m, "CGC"));
        texto(91, txt(m, "INSC_EST"));
        if (m_conceito)
            texto(109, m_conceitos.value(inteiro(m, "COD_CONC")).left(15));
        texto(126, TextoData(data(m, "DATA_ULTC")));
    }
}

// --- by trade name

RelCliForPorFantasia::RelCliForPorFantasia(BaseDados& base, const ParametrosFantasia& p) : m_base(base), m_p(p)
{
    largura = 134;
    tipoImpressao = 'T';
    prefixo = ImpSI;
}

bool RelCliForPorFantasia::prepara()
{
    titulo = tituloSistema(QStringLiteral("CLIENTES POR NOME FANTASIA"), QStringLiteral("FORNECEDORES POR NOME FANTASIA"));
    return LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB")},
                            QStringLiteral("SELECT * FROM Clifor WHERE Filial = ? AND COALESCE(FANTASIA, '') >= ? "
                                           "ORDER BY COALESCE(FANTASIA, ''), COALESCE(CIDADE, ''), Cod_Clifor"),
                            {Sessao().CodigoFilial, TextoFiltro(m_p.fantasiaInicial)}, &m_linhas);
}

void RelCliForPorFantasia::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(9, QStringLiteral("FANTASIA"));
    texto(51, QStringLiteral("NOME"));
    texto(93, QStringLiteral("TELEFONE 1"));
    texto(114, QStringLiteral("TELEFONE 2"));
}

void RelCliForPorFantasia::corpo()
{
    for (const QVariantMap& m : m_linhas) {
        if (!continua())
            return;
        if (txt(m, "FANTASIA") > m_p.fantasiaFinal)
            break;
        if (!passaSituacao(m, m_p.situacao))
            continue;
        avanca();
        campo(1, f.limpa().inteiro(inteiro(m, "COD_CLIFOR"), 6, 6));
        texto(9, txt(m, "FANTASIA"));
        texto(51, txt(m, "NOME"));
        texto(93, txt(m, "DDDFONE1"));
        texto(98, txt(m, "TELEFONE1"));
        texto(114, txt(m, "DDDFONE2"));
        texto(119, txt(m, "TELEFONE2"));
    }
}

// --- birthdays

QString ChaveDiaMes(const QString& diaMes) { return diaMes.mid(3, 2) + diaMes.left(2); }

RelAniversariantes::RelAniversariantes(BaseDados& base, const ParametrosAniversariantes& p) : m_base(base), m_p(p)
{
    largura = 80;
    tipoImpressao = 'T';
    prefixo = ImpDC2;
    semConfirmacao = true;
    ficaAberta = true;
}

bool RelAniversariantes::prepara()
{
    titulo = QStringLiteral("RELATORIO DE ANIVERSARIANTES");
    bool ok = false;
    const int limite = m_p.limiteAtraso.trimmed().toInt(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Informe o limite de atraso em dias."));
        return false;
    }
    const int ed = Sessao().EdicaoFilial;
    if (!emTela() && EdicaoClientesSempreTexto(ed))
        Impressao().DestinoImpressao = 'T';
    const int filial = Sessao().CodigoFilial;
    QList<QVariantMap> linhas;
    if (!LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB"), QStringLiteral("Clifor2.DB"), QStringLiteral("Duplicat.DB")},
                          QStringLiteral("SELECT A.DATANASC, B.* FROM Clifor2 A, Clifor B WHERE B.Filial = ? AND B.SISTEMA = ? "
                                         "AND A.Filial = B.Filial AND A.Cod_Clifor = B.Cod_Clifor AND A.DATANASC IS NOT NULL"),
                          {filial, QStringLiteral("0")}, &linhas))
        return false;
    // Month and day in code: the two backends share no date-part function.
    const QString de = ChaveDiaMes(m_p.diaMesInicial), ate = ChaveDiaMes(m_p.diaMesFinal);
    for (QVariantMap& m : linhas) {
        const QDate d = data(m, "DATANASC");
        if (!d.isValid())
            continue;
        const QString chave = d.toString(QStringLiteral("MMdd"));
        if (chave < de || chave > ate)
            continue;
        m.insert(QStringLiteral("DATANASC"), d);
        m_linhas << std::move(m);
    }
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate x = a.value(QStringLiteral("DATANASC")).toDate(), y = b.value(QStringLiteral("DATANASC")).toDate();
        if (x.month() != y.month())
            return x.month() < y.month();
        if (x.day() != y.day())
            return x.day() < y.day();
        if (txt(a, "NOME") != txt(b, "NOME"))
            return txt(a, "NOME") < txt(b, "NOME");
        return inteiro(a, "COD_CLIFOR") < inteiro(b, "COD_CLIFOR");
    });
    // Customers in arrears: their titles in key order, up to the first one late beyond the limit
    // with an open balance; with limit 0 only the first title counts.
    QList<QVariantMap> titulos;
    if (!LeLinhasCadastro(m_base, {},
                          QStringLiteral("SELECT Cod_Clifor, Dias, Saldo FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                         "ORDER BY Cod_Clifor, DUPLICATA, DATA_ENT"),
                          {filial, QStringLiteral("0")}, &titulos))
        return false;
    QSet<qint64> atrasados, vistos;
    for (const QVariantMap& t : titulos) {
        const qint64 cli = inteiro(t, "COD_CLIFOR");
        if (limite == 0 && vistos.contains(cli))
            continue;
        vistos.insert(cli);
        if (t.value(QStringLiteral("DIAS")).toDouble() > limite && Dinheiro::deVariant(t.value(QStringLiteral("SALDO"))) > Dinheiro())
            atrasados.insert(cli);
    }
    m_linhas.removeIf([&](const QVariantMap& m) { return atrasados.contains(inteiro(m, "COD_CLIFOR")); });
    return true;
}

void RelAniversariantes::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(39, QStringLiteral("CIDADE"));
    texto(60, QStringLiteral("TELEFONE"));
    texto(76, QStringLiteral("DATA"));
}

void RelAniversariantes::corpo()
{
    for (const QVariantMap& m : m_linhas) {
        if (!continua())
            return;
        avanca();
        campo(1, f.limpa().inteiro(inteiro(m, "COD_CLIFOR"), 6, 6));
        texto(8, txt(m, "NOME").left(30));
        texto(39, txt(m, "CIDADE"));
        texto(60, txt(m, "TELEFONE1"));
        texto(76, TextoData(data(m, "DATANASC")).left(5));
    }
}

namespace {
const bool g_registradas = [] {
    RegistraListagem(QStringLiteral("TFoRelCadCliFor"), [] {
        RelCadCliFor r(BaseDados::Norvel(), {});
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TFoRelCadCliForSimples"), [] {
        RelCadCliForSimples r(BaseDados::Norvel(), {});
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelClientesPorCidade"), [] {
        RelClientesPorCidade r(BaseDados::Norvel(), {});
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TFoRelCliForPorFantasia"), [] {
        RelCliForPorFantasia r(BaseDados::Norvel(), {});
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelAniversariantes"), [] {
        RelAniversariantes r(BaseDados::Norvel(), {});
        return r.executa();
    });
    return true;
}();
}  // namespace
