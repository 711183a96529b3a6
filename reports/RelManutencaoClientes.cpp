/*
 * Builds two customer-register listings on the text report base: customers that look registered
 * twice, and the registrations and changes of a period. In each one, prepara reads every row it
 * needs through LeLinhasCadastro into member lists, and corpo then prints only from those lists,
 * so corpo depends on prepara having returned true. The duplicate search groups customers by first
 * word, second word and city. The maintenance listing merges registrations and changes into one
 * sorted list and looks up names and stores in hashes filled by separate reads. Both listings
 * register themselves when the program loads.
 */
#include "reports/RelManutencaoClientes.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "reports/RelClientes.h"

#include <algorithm>
#include <map>
#include <tuple>

// Only single blanks are searched: "JOSE DA SILVA" gives ("JOSE", "DA"), "JOSE SILVA" gives
// ("JOSE", "SILVA"), "JOSE" gives ("JOSE", empty), and "JOSE  SILVA" with two blanks gives an
// empty second word.
QPair<QString, QString> DivideNome(const QString& nome)
{
    const qsizetype b1 = nome.indexOf(QLatin1Char(' '));
    if (b1 < 0)
        return {nome, QString()};
    const qsizetype b2 = nome.indexOf(QLatin1Char(' '), b1 + 1);
    return {nome.left(b1), b2 < 0 ? nome.mid(b1 + 1) : nome.mid(b1 + 1, b2 - b1 - 1)};
}

// A std::map keyed by the (first word, second word, city) tuple collects the groups in key order,
// and within a group rows keep their input order. A key seen once yields a single row with duplo
// false and seq 1.
QList<LinhaDuplicado> MontaDuplicados(const QList<QVariantMap>& clientes)
{
    std::map<std::tuple<QString, QString, QString>, QList<LinhaDuplicado>> chaves;
    for (const QVariantMap& c : clientes) {
        LinhaDuplicado l;
        l.nomeCompl = c.value(QStringLiteral("NOME")).toString();
        std::tie(l.nome, l.sobreNome) = DivideNome(l.nomeCompl);
        l.cidade = c.value(QStringLiteral("CIDADE")).toString();
        l.codigo = c.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        // operator[] creates an empty group the first time a key is seen.
        QList<LinhaDuplicado>& grupo = chaves[{l.nome, l.sobreNome, l.cidade}];
        if (!grupo.isEmpty()) {
            // The first row of a group is flagged only once a second row joins, so every row of a
            // group of two or more ends up flagged.
            grupo.first().duplo = true;
            l.duplo = true;
            // seq counts up within the group: a third "JOSE DA" in the same city gets 2 + 1 = 3.
            l.seq = grupo.last().seq + 1;
        }
        grupo << l;
    }
    QList<LinhaDuplicado> r;
    // Flattening in map order sorts the result by name words and city, not by customer code.
    for (const auto& [chave, grupo] : chaves)
        r << grupo;
    return r;
}

RelCliDuplicados::RelCliDuplicados(BaseDados& base) : m_base(base)
{
    largura = 80;
    tipoImpressao = 'T';
    prefixo = ImpDC2;
    confirmaDepoisDoDialogo = true;
}

bool RelCliDuplicados::prepara()
{
    titulo = QStringLiteral("RELATORIO DE CLIENTES EM DUPLICIDADE");
    QList<QVariantMap> clientes;
    // Reads the customers with SISTEMA "0" from every branch. Because of the ORDER BY, rows within
    // a duplicate group follow Filial and then Cod_Clifor. A failed read ends the run.
    if (!LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB")},
                          QStringLiteral("SELECT Filial, Cod_Clifor, NOME, CIDADE FROM Clifor WHERE SISTEMA = ? ORDER BY Filial, Cod_Clifor"),
                          {QStringLiteral("0")}, &clientes))
        return false;
    m_linhas = MontaDuplicados(clientes);
    return true;
}

void RelCliDuplicados::cabecalho()
{
    ImprimeCabecalho(titulo, subtitulo);
    proxima();
}

void RelCliDuplicados::corpo()
{
    // The progress total counts every row, including the unflagged ones that are skipped, so the
    // bar reaches its full size. A false from progresso stops the printing.
    iniciaProgresso(titulo, static_cast<int>(m_linhas.size()));
    int n = 0;
    for (const LinhaDuplicado& l : m_linhas) {
        if (!progresso(++n))
            return;
        if (!l.duplo)
            continue;
        avanca();
        campo(1, f.limpa().inteiro(l.codigo, 6, 6));
        texto(10, l.nomeCompl);
    }
}

RelManutencaoClientes::RelManutencaoClientes(BaseDados& base, const ParametrosManutencao& p) : m_base(base), m_p(p)
{
    largura = 90;
    confirmaDepoisDoDialogo = true;
}

bool RelManutencaoClientes::prepara()
{
    // Both dates must be valid before any table is read.
    if (!m_p.inicial.isValid() || !m_p.final_.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período."));
        return false;
    }
    titulo = QStringLiteral("RELATORIO DE MANUTENCAO DE CLIENTES: ") + m_p.textoInicial + QStringLiteral(" A ") + m_p.textoFinal;
    const int filial = Sessao().CodigoFilial;
    QList<QVariantMap> inclusoes, alteracoes, nomes, usuarios;
    // Only the first read declares the three tables. The || chain stops at the first failing read
    // and returns false before m_linhas is touched.
    if (!LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB"), QStringLiteral("RenovCli.db"), QStringLiteral("Usuarios.db")},
                          QStringLiteral("SELECT FILIAL, COD_CLIFOR, DATA_CAD, USUINCLUSAO FROM Clifor WHERE Filial = ? AND SISTEMA = ? "
                                         "AND DATA_CAD >= ? AND DATA_CAD <= ?"),
                          {filial, QStringLiteral("0"), m_p.inicial, m_p.final_}, &inclusoes)
        || !LeLinhasCadastro(m_base, {},
                             QStringLiteral("SELECT * FROM RenovCli WHERE Filial = ? AND Data_Renov >= ? AND Data_Renov <= ?"),
                             {filial, m_p.inicial, m_p.final_}, &alteracoes)
        || !LeLinhasCadastro(m_base, {}, QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ?"), {filial}, &nomes)
        || !LeLinhasCadastro(m_base, {}, QStringLiteral("SELECT Codigo, Loja FROM Usuarios"), {}, &usuarios))
        return false;
    // Clifor gives only a registration date, so each registration gets midnight as its time.
    for (const QVariantMap& m : inclusoes)
        m_linhas << LinhaManutencao{QStringLiteral("I"), m.value(QStringLiteral("USUINCLUSAO")).toString(),
                                    m.value(QStringLiteral("COD_CLIFOR")).toLongLong(),
                                    Consulta::dataDe(m.value(QStringLiteral("DATA_CAD"))), QTime(0, 0)};
    for (const QVariantMap& m : alteracoes) {
        // HORA_RENOV may arrive as a time or as text. When the conversion fails, the first eight
        // characters are parsed as HH:mm:ss, so "14:03:27.500" gives 14:03:27. If that also fails,
        // the time stays invalid and corpo prints 00:00.
        QTime hora = m.value(QStringLiteral("HORA_RENOV")).toTime();
        if (!hora.isValid())
            hora = QTime::fromString(m.value(QStringLiteral("HORA_RENOV")).toString().left(8), QStringLiteral("HH:mm:ss"));
        m_linhas << LinhaManutencao{QStringLiteral("A"), m.value(QStringLiteral("USUARIO")).toString(),
                                    m.value(QStringLiteral("COD_CLIFOR")).toLongLong(),
                                    Consulta::dataDe(m.value(QStringLiteral("DATA_RENOV"))), hora};
    }
    // Registrations first, then changes, each by date and time.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const LinhaManutencao& a, const LinhaManutencao& b) {
        // The first tuple element is false for "I", so registrations sort before changes, and the
        // code breaks ties. stable_sort keeps the read order for entries that compare equal.
        return std::make_tuple(a.movimento != QLatin1String("I"), a.data, a.hora, a.codigo)
               < std::make_tuple(b.movimento != QLatin1String("I"), b.data, b.hora, b.codigo);
    });
    // Names come from the session's branch only. A code that is absent prints an empty name, and a
    // repeated code keeps the last name read.
    for (const QVariantMap& m : nomes)
        m_nomes.insert(m.value(QStringLiteral("COD_CLIFOR")).toLongLong(), m.value(QStringLiteral("NOME")).toString());
    // Looked up by each movement's user text, so an unknown user prints an empty store.
    for (const QVariantMap& m : usuarios)
        m_lojas.insert(m.value(QStringLiteral("CODIGO")).toString(), m.value(QStringLiteral("LOJA")).toString());
    return true;
}

void RelManutencaoClientes::colunas()
{
    proxima();
    texto(6, QStringLiteral("CODIGO NOME"));
    texto(59, QStringLiteral("DATA       HORA  USUARIO LOJA"));
}

void RelManutencaoClientes::corpo()
{
    QString anterior;
    for (const LinhaManutencao& l : m_linhas) {
        if (!continua())
            return;
        avanca();
        // The list is sorted, so the "Inclusoes" heading appears at most once and is followed by
        // the "Alteracoes" heading, with a blank line between them.
        if (l.movimento != anterior) {
            if (!anterior.isEmpty())
                avanca();
            texto(1, l.movimento == QLatin1String("I") ? QStringLiteral("Inclusoes") : QStringLiteral("Alteracoes"));
            avanca();
            anterior = l.movimento;
        }
        campo(6, f.limpa().inteiro(l.codigo, 6, 6));
        texto(13, m_nomes.value(l.codigo));
        texto(59, TextoData(l.data));
        texto(70, l.hora.isValid() ? l.hora.toString(QStringLiteral("HH:mm")) : QStringLiteral("00:00"));
        texto(76, l.usuario);
        texto(84, m_lojas.value(l.usuario));
    }
}

namespace {
// Runs during static initialisation; the bool exists only to force the lambda to run. The
// maintenance listing defaults to the period from ten years back until today, with TextoData
// giving the title text.
const bool g_registradas = [] {
    RegistraListagem(QStringLiteral("TfoRelCliDuplicados"), [] {
        RelCliDuplicados r(BaseDados::Norvel());
        return r.executa();
    });
    RegistraListagem(QStringLiteral("TfoRelManutencaoClientes"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosManutencao p{hoje.addYears(-10), hoje, TextoData(hoje.addYears(-10)), TextoData(hoje)};
        RelManutencaoClientes r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
