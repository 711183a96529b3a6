#include "collection/bureaus/ArquivosBureau.h"

#include "collection/EdicoesCobranca.h"
#include "collection/remittance/BaixaRemessa.h"
#include "collection/remittance/Convencoes.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <QHash>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>

namespace {

QString ddmmaaaa(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(8, QLatin1Char(' ')); }
QString aaaammdd(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"); }
QString mmaaaa(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MMyyyy")) : QString(6, QLatin1Char(' ')); }

// Zero-filled and cut to its last `n` digits, so a field never widens its line: codes and
// counts only; an amount goes through LinhaFixa::valor, which refuses one that does not fit.
QString ultimos(qint64 v, int n) { return QString::number(v < 0 ? -v : v).rightJustified(n, QLatin1Char('0')).right(n); }
QString direitaCortado(const QString& t, int n) { return t.left(n).rightJustified(n, QLatin1Char(' ')); }

bool cobranca(const PessoaBureau& c) { return !c.endCob.trimmed().isEmpty(); }

// The titles a run leaves out of its file because a field of their record does not fit, each
// named with the field; the others go out and are counted as usual.
class NaoEnviadas {
public:
    // False, the title named, when a field of the record just built for `t` was refused.
    bool cabe(const TituloBureau& t)
    {
        const QString campo = m_recusados.toma();
        if (campo.isEmpty())
            return true;
        m_titulos << QStringLiteral("Cliente %1 / Duplicata %2: no seu registro, %3").arg(t.codClifor).arg(t.duplicata.trimmed(), campo);
        return false;
    }
    void avisa() const
    {
        if (!m_titulos.isEmpty())
            Dialogo().aviso(QStringLiteral("Duplicatas não enviadas:\n") + m_titulos.join(QLatin1Char('\n')));
    }

private:
    CamposRecusados m_recusados;
    QStringList m_titulos;
};

struct Endereco {
    QString rua, bairro, cidade, estado, cep;
};
Endereco enderecoDe(const PessoaBureau& c)
{
    if (cobranca(c))
        return {c.endCob, c.baiCob, c.cidCob, c.estCob, c.cepCob};
    return {c.endereco, c.bairro, c.cidade, c.estado, c.cep};
}

// Due date for titles on presentation or cash, else the last payment; blank without one.
QString colunaPagamento(const TituloBureau& t)
{
    if (!t.temBaixa)
        return QString(8, QLatin1Char(' '));
    if (t.tipoVcto == QLatin1String("P") || t.tipoVcto == QLatin1String("A"))
        return ddmmaaaa(t.dataVen);
    return ddmmaaaa(t.ultimoPagamento);
}

QString colunaBairro(const QString& bairro)
{
    if (bairro.trimmed().isEmpty())
        return QString(30, QLatin1Char(' '));
    return QStringLiteral("  Bairro: ") + bairro.left(20).leftJustified(20, QLatin1Char(' '));
}

QString cpf11(const QString& cgc) { return direitaCortado(cgc.trimmed().left(11), 11); }

QDate leData(const QString& texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

bool validaDatas(std::initializer_list<std::pair<const QString*, const char*>> datas)
{
    for (const auto& d : datas)
        if (!leData(*d.first).isValid()) {
            Dialogo().erro(QStringLiteral("'%1' não é uma data válida (%2).").arg(d.first->trimmed(), QString::fromLatin1(d.second)));
            return false;
        }
    return true;
}

const char* const kCamposPessoa =
    "c.Cod_Clifor, c.CGC, c.NOME, c.FANTASIA, c.E_MAIL, c.DDDFone1, c.TELEFONE1, c.ENDERECO, c.BAIRRO, c.CIDADE, "
    "c.ESTADO, c.COD_CEPEND, c.END_COB, c.BAICOB, c.CID_COB, c.EST_COB, c.COD_CEPCOB, c.DATA_CAD, c.Ativo, "
    "c2.CART_IDEN, c2.Org_EmisRg, c2.NOMEPAI, c2.NOMEMAE, c2.DATANASC";
constexpr int kColunasPessoa = 24;

PessoaBureau pessoaDe(const QSqlQuery& q, int i)
{
    PessoaBureau p;
    p.codigo = q.value(i).toLongLong();
    p.cgc = q.value(i + 1).toString().trimmed();
    p.nome = q.value(i + 2).toString();
    p.fantasia = q.value(i + 3).toString();
    p.email = q.value(i + 4).toString();
    p.ddd = q.value(i + 5).toString().trimmed();
    p.telefone = q.value(i + 6).toString().trimmed();
    p.endereco = q.value(i + 7).toString();
    p.bairro = q.value(i + 8).toString();
    p.cidade = q.value(i + 9).toString();
    p.estado = q.value(i + 10).toString().trimmed();
    p.cep = q.value(i + 11).toString().trimmed();
    p.endCob = q.value(i + 12).toString();
    p.baiCob = q.value(i + 13).toString();
    p.cidCob = q.value(i + 14).toString();
    p.estCob = q.value(i + 15).toString().trimmed();
    p.cepCob = q.value(i + 16).toString().trimmed();
    p.dataCad = Consulta::dataDe(q.value(i + 17));
    p.ativo = q.value(i + 18).isNull() || q.value(i + 18).toBool();
    p.cartIden = qint64(q.value(i + 19).toDouble());
    p.orgEmis = q.value(i + 20).toString();
    p.nomePai = q.value(i + 21).toString().trimmed();
    p.nomeMae = q.value(i + 22).toString().trimmed();
    p.dataNasc = Consulta::dataDe(q.value(i + 23));
    return p;
}

const char* const kCamposTitulo =
    "d.Cod_Clifor, d.DUPLICATA, d.TIPO_VCTO, d.Contrato, d.DATA_ENT, d.DATA_EMI, d.DATA_VEN, d.VALOR, d.TDoc_Cod, "
    "t.TotalBaixado, t.UltimoPagamento";
constexpr int kColunasTitulo = 11;

TituloBureau tituloDe(const QSqlQuery& q)
{
    TituloBureau t;
    t.codClifor = q.value(0).toLongLong();
    t.duplicata = q.value(1).toString();
    t.tipoVcto = q.value(2).toString().trimmed();
    t.contrato = q.value(3).toString().trimmed();
    t.dataEnt = Consulta::dataDe(q.value(4));
    t.dataEmi = Consulta::dataDe(q.value(5));
    t.dataVen = Consulta::dataDe(q.value(6));
    t.valor = Dinheiro::deVariant(q.value(7));
    t.tdocCod = q.value(8).toInt();
    t.temBaixa = !q.value(9).isNull();
    t.totalPago = Dinheiro::deVariant(q.value(9));
    t.ultimoPagamento = Consulta::dataDe(q.value(10));
    return t;
}

// " Historico Da Baixa nao cadastrado " once for each settlement of the selection without one.
bool avisaBaixasSemHistorico(BaseDados& base, const QDate& ini, const QDate& fim)
{
    const DadosSessao& s = Sessao();
    Consulta q(base, SqlBaixasSemHistorico() + QStringLiteral(" AND b.DATA_ENT BETWEEN ? AND ? ORDER BY b.Cod_Clifor, b.DUPLICATA, b.Num_Seq"),
               {s.CodigoFilial, s.SistemaAtual, ini, fim});
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo())
        Dialogo().mensagem(QStringLiteral(" Historico Da Baixa nao cadastrado ") + q.valor(1).toString());
    return true;
}

// The titles of the branch entered in the period with their customer, personal data and paid
// totals; `extra` joins and columns after the customer's.
bool leTitulos(BaseDados& base, const QDate& ini, const QDate& fim, const QString& extraCampos, const QString& extraJuncao,
               const std::function<void(const QSqlQuery&)>& cada)
{
    const DadosSessao& s = Sessao();
    QSqlQuery q(base.conexao());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT ") + QString::fromLatin1(kCamposTitulo) + QStringLiteral(", ")
              + QString::fromLatin1(kCamposPessoa) + extraCampos + QStringLiteral(" FROM Duplicat d LEFT JOIN ")
              + SqlTotaisBaixa()
              + QStringLiteral(" t ON t.Filial = d.Filial AND t.SISTEMA = d.SISTEMA AND t.Cod_Clifor = d.Cod_Clifor "
                               "AND t.DUPLICATA = d.DUPLICATA AND t.DATA_ENT = d.DATA_ENT "
                               "JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor "
                               "LEFT JOIN Clifor2 c2 ON c2.Filial = c.Filial AND c2.Cod_Clifor = c.Cod_Clifor ")
              + extraJuncao
              + QStringLiteral(" WHERE d.Filial = ? AND d.SISTEMA = ? AND d.DATA_ENT BETWEEN ? AND ? "
                               "ORDER BY d.Cod_Clifor, d.DUPLICATA, d.DATA_ENT"));
    for (const QVariant& v : QVariantList{s.CodigoFilial, s.SistemaAtual, s.CodigoFilial, s.SistemaAtual, ini, fim})
        q.addBindValue(v);
    if (!q.exec()) {
        Dialogo().erro(q.lastError().text());
        return false;
    }
    while (q.next())
        cada(q);
    return true;
}

// Paid off (by the balance-reducing total) with its last payment outside the period: not sent.
bool quitadoForaDoPeriodo(const TituloBureau& t, const QDate& ini, const QDate& fim)
{
    return t.totalPago >= t.valor && (t.ultimoPagamento < ini || t.ultimoPagamento > fim || !t.ultimoPagamento.isValid());
}

}  // namespace

QString GravaRegistroSCI(int tipo, const TituloBureau& t, const PessoaBureau& c)
{
    const Endereco e = enderecoDe(c);
    LinhaFixa l;
    if (tipo == 2) {
        l.constante(QStringLiteral("J")).texto(c.cgc.trimmed(), 14).texto(c.nome, 40).brancos(15).texto(c.fantasia, 40).brancos(15)
            .constante(cobranca(c) ? QStringLiteral("C") : QStringLiteral("M"));
    } else {
        l.constante(QStringLiteral("F")).constante(cpf11(c.cgc)).constante(ultimos(c.cartIden, 10)).brancos(10)
            .texto(c.orgEmis, 4).texto(c.nome, 40).brancos(15).constante(cobranca(c) ? QStringLiteral("C") : QStringLiteral("R"));
    }
    l.texto(e.rua, 40).constante(colunaBairro(e.bairro)).texto(e.cidade, 20).brancos(10)
        .constante(direitaCortado(e.estado, 2)).constante(direitaCortado(e.cep, 8)).brancos(28).texto(c.email, 40).brancos(10)
        .constante(mmaaaa(c.dataCad)).texto(t.duplicata, 10).brancos(2).constante(QStringLiteral("DR$  "))
        .valor(t.valor, 13).valor(t.totalPago, 13)
        .constante(ddmmaaaa(t.dataEmi)).constante(ddmmaaaa(t.dataVen)).constante(colunaPagamento(t));
    if (tipo != 2)
        l.brancos(34);
    return l.linha();
}

QString GravaRegistroSCIFactoring(int tipo, const TituloBureau& t, const PessoaBureau& c)
{
    const Endereco e = enderecoDe(c);
    LinhaFixa l;
    if (tipo == 2) {
        l.constante(QStringLiteral("J")).texto(t.cgcContratante, 14).texto(c.cgc.trimmed(), 14).texto(c.nome, 40).brancos(30)
            .texto(c.fantasia, 40).brancos(30);
    } else {
        // An empty birth date is left blank rather than read as some date.
        l.constante(QStringLiteral("F")).constante(direitaCortado(t.cgcContratante, 14)).constante(cpf11(c.cgc))
            .constante(ultimos(c.cartIden, 20)).texto(c.orgEmis, 4).texto(c.nome, 40).brancos(30)
            .constante(ddmmaaaa(c.dataNasc)).constante(direitaCortado(c.nomePai, 70)).constante(direitaCortado(c.nomeMae, 70));
    }
    l.constante(cobranca(c) ? QStringLiteral("C") : QStringLiteral("M")).texto(e.rua, 40).brancos(30).texto(e.bairro, 30)
        .texto(e.cidade, 30).constante(direitaCortado(e.estado, 2)).constante(direitaCortado(e.cep, 8)).brancos(28)
        .constante(direitaCortado(c.ddd, 4)).constante(direitaCortado(c.telefone, 10)).texto(c.email, 50)
        .constante(mmaaaa(c.dataCad)).texto(t.duplicata, 17).constante(QStringLiteral("D  R$  "))
        .valor(t.valor, 15).valor(t.totalPago, 15)
        .constante(ddmmaaaa(t.dataEnt)).constante(ddmmaaaa(t.dataVen)).constante(colunaPagamento(t));
    return l.linha();
}

QString CabecalhoSCIFactoring(const QDateTime& agora, const QString& codigoEmpresa)
{
    return QStringLiteral("0016") + agora.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral("01.0000") + codigoEmpresa;
}

QString TrailerSCIFactoring(int linhas) { return QStringLiteral("9999") + ultimos(linhas, 8); }

QString CabecalhoSerasa(const QString& cgcFilial, const QString& campo37, const QString& campo45)
{
    LinhaFixa l;
    l.constante(QStringLiteral("00RELATO COMP NEGOCIOS")).cgc(cgcFilial).texto(campo37, 8).texto(campo45, 8)
        .constante(QStringLiteral("D")).brancos(15).constante(QStringLiteral("028")).brancos(29).constante(QStringLiteral("V.01")).brancos(26);
    return l.linha();
}

namespace {
QString idSerasa(const QString& cgc, bool titulo)
{
    const QString c = cgc.trimmed();
    if (EmpresaSerasa(c))
        return c + (titulo ? QStringLiteral("05") : QStringLiteral("01"));
    return cpf11(c) + QStringLiteral("   ") + (titulo ? QStringLiteral("09") : QStringLiteral("08"));
}
}  // namespace

QString RelacionamentoSerasa(const PessoaBureau& c, const QDate& hoje)
{
    QString rel = QStringLiteral("3");
    if (c.ativo)
        rel = c.dataCad.isValid() && c.dataCad.daysTo(hoje) >= 365 ? QStringLiteral("1") : QStringLiteral("2");
    LinhaFixa l;
    l.constante(QStringLiteral("01")).constante(idSerasa(c.cgc, false)).constante(aaaammdd(c.dataCad)).constante(rel).brancos(103);
    return l.linha();
}

QString TituloSerasa(int filial, const TituloBureau& t, const PessoaBureau& c, bool pago, const QDate& pagamento)
{
    LinhaFixa l;
    l.constante(QStringLiteral("01")).constante(idSerasa(c.cgc, true)).texto(t.duplicata, 10).constante(aaaammdd(t.dataEnt))
        .valor(t.valor.arredondado(), 13)  // rounded to the cent, where the other files cut
        .constante(aaaammdd(t.dataVen))
        .constante(pago ? aaaammdd(pagamento) : QString(8, QLatin1Char(' ')))
        .texto(UsoDaEmpresa(filial, t.codClifor, t.duplicata, t.dataEnt, false), 25).brancos(10)
        .constante(t.contrato.isEmpty() ? QString(15, QLatin1Char('0')) : QStringLiteral("0") + t.cgcContratante.left(14).leftJustified(14))
        .constante(QStringLiteral("DP COCECS")).brancos(6);
    return l.linha();
}

QString TrailerSerasa(const ContadoresSerasa& n)
{
    LinhaFixa l;
    l.constante(QStringLiteral("99")).constante(ultimos(n.relacEmpresas, 11)).brancos(44).constante(ultimos(n.titulosEmpresas, 11))
        .constante(ultimos(n.relacPessoas, 11)).constante(ultimos(n.titulosPessoas, 11)).brancos(39);
    return l.linha();
}

bool ValidaDatasSCI(const ParametrosSCI& p)
{
    return validaDatas({{&p.emissaoInicial, "Periodo de Emissao"}, {&p.emissaoFinal, "Periodo de Emissao"},
                        {&p.pagamentoInicial, "Periodo de Pagamento"}, {&p.pagamentoFinal, "Periodo de Pagamento"}});
}

bool MontaArquivoSCI(BaseDados& base, const ParametrosSCI& p, ResultadoBureau* r)
{
    *r = ResultadoBureau();
    if (!ValidaDatasSCI(p)
        || !base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Clifor2.DB", "Notas.DB"}, Dialogo()))
        return false;
    const QDate emiIni = leData(p.emissaoInicial), emiFim = leData(p.emissaoFinal);
    const QDate pagIni = leData(p.pagamentoInicial), pagFim = leData(p.pagamentoFinal);
    if (!avisaBaixasSemHistorico(base, emiIni, emiFim))
        return false;
    // A title invoiced by the invoicing system (type 3) is that system's to report.
    const QString nota = QStringLiteral(
        ", (SELECT COUNT(*) FROM Notas n WHERE n.Filial = d.Filial AND n.Num_Nota = d.Nota AND n.Tipo_Nota = 3 "
        "AND n.Cod_Clifor = d.Cod_Clifor AND n.DT_ENTRADA = d.DATA_ENT)");
    NaoEnviadas naoEnviadas;
    const bool ok = leTitulos(base, emiIni, emiFim, nota, QString(), [&](const QSqlQuery& q) {
        const TituloBureau t = tituloDe(q);
        if (t.codClifor == ClienteForaDoSCI || q.value(kColunasTitulo + kColunasPessoa).toInt() > 0)
            return;
        const PessoaBureau c = pessoaDe(q, kColunasTitulo);
        if (c.cgc.isEmpty()) {
            r->semCgc = QStringLiteral(" Cgc Invalido ") + QString::number(c.codigo);
            return;
        }
        if (t.tipoVcto == QLatin1String("P") && !p.gravaApresentacao)
            return;
        if (!p.serasa && quitadoForaDoPeriodo(t, pagIni, pagFim))
            return;
        const QString linha = GravaRegistroSCI(c.cgc.size() >= 14 ? 2 : 1, t, c);
        if (!naoEnviadas.cabe(t))
            return;
        r->linhas << linha;
        ++r->titulos;
    });
    if (ok)
        naoEnviadas.avisa();
    return ok;
}

bool MontaArquivoSCIFactoring(BaseDados& base, const ParametrosSCI& p, const QDateTime& agora, ResultadoBureau* r)
{
    *r = ResultadoBureau();
    if (!ValidaDatasSCI(p)
        || !base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Clifor2.DB"}, Dialogo()))
        return false;
    const QDate emiIni = leData(p.emissaoInicial), emiFim = leData(p.emissaoFinal);
    const QDate pagIni = leData(p.pagamentoInicial), pagFim = leData(p.pagamentoFinal);
    if (!avisaBaixasSemHistorico(base, emiIni, emiFim))
        return false;
    r->linhas << CabecalhoSCIFactoring(agora, p.codigoEmpresa);
    NaoEnviadas naoEnviadas;
    const bool ok = leTitulos(base, emiIni, emiFim, QStringLiteral(", k.CGC"),
                              QStringLiteral("LEFT JOIN Clifor k ON k.Filial = d.Filial AND k.Cod_Clifor = d.Contratant"),
                              [&](const QSqlQuery& q) {
                                  TituloBureau t = tituloDe(q);
                                  const PessoaBureau c = pessoaDe(q, kColunasTitulo);
                                  if (c.cgc.isEmpty()) {
                                      r->semCgc = QStringLiteral(" Cgc Invalido ") + QString::number(c.codigo);
                                      return;
                                  }
                                  if (quitadoForaDoPeriodo(t, pagIni, pagFim))
                                      return;
                                  t.cgcContratante = q.value(kColunasTitulo + kColunasPessoa).toString().trimmed();
                                  const QString linha = GravaRegistroSCIFactoring(c.cgc.size() >= 14 ? 2 : 1, t, c);
                                  if (!naoEnviadas.cabe(t))
                                      return;
                                  r->linhas << linha;
                                  ++r->titulos;
                              });
    if (!ok)
        return false;
    naoEnviadas.avisa();
    r->linhas << TrailerSCIFactoring(r->titulos + 2);
    return true;
}

bool GravaArquivoBureau(const QString& caminho, const QStringList& linhas)
{
    QSaveFile f(caminho);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        Dialogo().aviso(QStringLiteral("Erro na abertura do Arquivo ") + QString::number(errno ? errno : int(f.error())));
        return false;
    }
    PermissoesDeBanco(f.handle());
    const QByteArray bytes = BytesRegistros(linhas);
    if (f.write(bytes) != bytes.size()) {
        Dialogo().aviso(QStringLiteral("Erro na Gravacao to Registro ") + QString::number(errno ? errno : int(f.error())));
        return false;
    }
    if (!f.commit()) {
        Dialogo().aviso(QStringLiteral("Erro no fechamento do arquivo ") + QString::number(errno ? errno : int(f.error())));
        return false;
    }
    return true;
}

// ---- Serasa

namespace {

struct TituloSerasaLido {
    TituloBureau t;
    bool pagoAte = false;     // a balance-reducing settlement on or before the end date
    bool pagoSempre = false;  // one at any date
    QDate ultimaBaixa;        // DATA_PAG of the last settlement in sequence, whatever its history
};

class RelatoSerasa {
public:
    RelatoSerasa(BaseDados& base, const QDate& hoje, ResultadoSerasa* r) : m_base(base), m_hoje(hoje), m_r(r) {}

    bool cabecalho(const QString& c37, const QString& c45)
    {
        const QVariant cgc = Consulta::escalar(m_base, QStringLiteral("SELECT CGC FROM Filial WHERE Filial = ?"), {Sessao().CodigoFilial});
        m_r->linhas << CabecalhoSerasa(cgc.toString(), c37, c45);
        return true;
    }
    bool lePessoas(const QString& onde, const QVariantList& valores)
    {
        QSqlQuery q(m_base.conexao());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ") + QString::fromLatin1(kCamposPessoa)
                  + QStringLiteral(" FROM Clifor c LEFT JOIN Clifor2 c2 ON c2.Filial = c.Filial AND c2.Cod_Clifor = c.Cod_Clifor WHERE ")
                  + onde);
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) {
            Dialogo().erro(q.lastError().text());
            return false;
        }
        while (q.next()) {
            m_pessoas << pessoaDe(q, 0);
            m_indicePessoa.insert(m_pessoas.last().codigo, m_pessoas.size() - 1);
        }
        return true;
    }
    // Titles of the branch entered in [ini, fim], with their contratante's CGC and paid flags.
    bool leTitulos(const QDate& ini, const QDate& fim, const QDate& ateData)
    {
        const DadosSessao& s = Sessao();
        m_titulos.clear();
        m_doCliente.clear();
        QSqlQuery q(m_base.conexao());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ") + QString::fromLatin1(kCamposTitulo)
                  + QStringLiteral(", k.CGC, a.TotalBaixado, (SELECT u.DATA_PAG FROM BAIXADPL u WHERE u.Filial = d.Filial "
                                   "AND u.SISTEMA = d.SISTEMA AND u.Cod_Clifor = d.Cod_Clifor AND u.DUPLICATA = d.DUPLICATA "
                                   "AND u.DATA_ENT = d.DATA_ENT ORDER BY u.Num_Seq DESC LIMIT 1) FROM Duplicat d LEFT JOIN ")
                  + SqlTotaisBaixa()
                  + QStringLiteral(" t ON t.Filial = d.Filial AND t.SISTEMA = d.SISTEMA AND t.Cod_Clifor = d.Cod_Clifor "
                                   "AND t.DUPLICATA = d.DUPLICATA AND t.DATA_ENT = d.DATA_ENT LEFT JOIN ")
                  + SqlTotaisBaixa(true)
                  + QStringLiteral(" a ON a.Filial = d.Filial AND a.SISTEMA = d.SISTEMA AND a.Cod_Clifor = d.Cod_Clifor "
                                   "AND a.DUPLICATA = d.DUPLICATA AND a.DATA_ENT = d.DATA_ENT "
                                   "LEFT JOIN Aditivo ad ON ad.Filial = d.Filial AND ad.Cod_Aditiv = d.Contrato "
                                   "LEFT JOIN Clifor k ON k.Filial = ad.Filial AND k.Cod_Clifor = ad.Contratant "
                                   "WHERE d.Filial = ? AND d.SISTEMA = ? AND d.Cod_Clifor < 950000 AND d.DATA_ENT BETWEEN ? AND ? "
                                   "ORDER BY d.Cod_Clifor, d.DATA_ENT, d.DUPLICATA"));
        for (const QVariant& v : QVariantList{s.CodigoFilial, s.SistemaAtual, s.CodigoFilial, s.SistemaAtual, ateData,
                                              s.CodigoFilial, s.SistemaAtual, ini, fim})
            q.addBindValue(v);
        if (!q.exec()) {
            Dialogo().erro(q.lastError().text());
            return false;
        }
        while (q.next()) {
            TituloSerasaLido l;
            l.t = tituloDe(q);
            l.t.cgcContratante = q.value(kColunasTitulo).toString().trimmed();
            l.pagoSempre = l.t.temBaixa;
            l.pagoAte = !q.value(kColunasTitulo + 1).isNull();
            l.ultimaBaixa = Consulta::dataDe(q.value(kColunasTitulo + 2));
            m_titulos << l;
            m_doCliente[l.t.codClifor] << int(m_titulos.size() - 1);
        }
        return true;
    }

    // False when the limit was reached (the record is written).
    bool relacionamento(const PessoaBureau& c)
    {
        m_r->linhas << RelacionamentoSerasa(c, m_hoje);
        (EmpresaSerasa(c.cgc) ? m_r->contadores.relacEmpresas : m_r->contadores.relacPessoas) += 1;
        m_relacionado = true;
        m_ultimoRelacionado = c.codigo;
        if (++m_r->contadores.total >= LimiteRegistrosSerasa) {
            m_relacionado = false;
            return false;
        }
        return true;
    }
    // The title's record, built before its debtor's relationship record is written; empty when
    // a field does not fit, and then neither is written.
    QString registroTitulo(const PessoaBureau& c, const TituloSerasaLido& l, bool conciliacao)
    {
        const bool pago = conciliacao ? l.pagoSempre : l.pagoAte;
        QString linha = TituloSerasa(Sessao().CodigoFilial, l.t, c, pago, l.ultimaBaixa);
        if (!m_naoEnviadas.cabe(l.t))
            return {};
        return linha;
    }
    bool titulo(const PessoaBureau& c, const QString& linha)
    {
        m_r->linhas << linha;
        (EmpresaSerasa(c.cgc) ? m_r->contadores.titulosEmpresas : m_r->contadores.titulosPessoas) += 1;
        return ++m_r->contadores.total < LimiteRegistrosSerasa;
    }
    bool cheio() const { return m_r->contadores.total >= LimiteRegistrosSerasa; }

    bool remessa(const QDate& ini, const QDate& fim)
    {
        const DadosSessao& s = Sessao();
        if (!leTitulos(ini.addDays(-1800), fim, fim))
            return false;
        // The period's payments, the earliest of each title number first.
        QHash<qint64, QList<std::pair<QString, QDate>>> pagosNoPeriodo;
        {
            Consulta b(m_base,
                       QStringLiteral("SELECT b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT, h.TIPO_HISTO FROM BAIXADPL b "
                                      "LEFT JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE b.Filial = ? AND b.SISTEMA = ? "
                                      "AND b.Cod_Clifor < 950000 AND b.DATA_PAG BETWEEN ? AND ? "
                                      "ORDER BY b.Cod_Clifor, b.DUPLICATA, b.DATA_PAG, b.Num_Seq"),
                       {s.CodigoFilial, s.SistemaAtual, ini, fim});
            QString erro;
            if (!b.executa(&erro)) {
                Dialogo().erro(erro);
                return false;
            }
            qint64 ultimoCod = -1;
            QString ultimaDup;
            while (b.proximo()) {
                const qint64 cod = b.valor(0).toLongLong();
                const QString dup = b.valor(1).toString();
                if (cod == ultimoCod && dup == ultimaDup)
                    continue;
                ultimoCod = cod;
                ultimaDup = dup;
                if (b.valor(3).toString().trimmed() == QLatin1String("1"))
                    pagosNoPeriodo[cod] << std::pair{dup, Consulta::dataDe(b.valor(2))};
            }
        }
        // The branch's own customers only: a code of another branch is another firm's debtor.
        if (!lePessoas(QStringLiteral("c.Filial = ? AND c.CGC IS NOT NULL AND TRIM(c.CGC) <> '' ORDER BY c.Tipo, c.CGC"),
                       {s.CodigoFilial}))
            return false;
        const bool soDuplicata = EdicaoSerasaSoDuplicatas(s.EdicaoFilial);
        const auto contratanteValido = [](const TituloSerasaLido& l, const PessoaBureau& c) {
            return !l.t.contrato.isEmpty() && !l.t.cgcContratante.isEmpty() && l.t.cgcContratante != c.cgc.trimmed();
        };
        for (const PessoaBureau& c : std::as_const(m_pessoas)) {
            if (cheio())
                break;
            m_relacionado = false;
            for (int i : m_doCliente.value(c.codigo)) {
                if (cheio())
                    break;
                const TituloSerasaLido& l = m_titulos[i];
                if (l.t.dataEnt < ini || !contratanteValido(l, c) || (soDuplicata && l.t.tdocCod != 1))
                    continue;
                const QString linha = registroTitulo(c, l, false);
                if (linha.isEmpty())
                    continue;
                if (!m_relacionado && !relacionamento(c))
                    break;
                titulo(c, linha);
            }
            for (const auto& [dup, entrada] : pagosNoPeriodo.value(c.codigo)) {
                if (cheio())
                    break;
                if (entrada >= ini && entrada <= fim)
                    continue;
                const TituloSerasaLido* achado = nullptr;
                for (int i : m_doCliente.value(c.codigo))
                    if (m_titulos[i].t.duplicata == dup && m_titulos[i].t.dataEnt == entrada)
                        achado = &m_titulos[i];
                if (!achado || !contratanteValido(*achado, c))
                    continue;
                const QString linha = registroTitulo(c, *achado, false);
                if (linha.isEmpty())
                    continue;
                if (!m_relacionado && !relacionamento(c))
                    break;
                titulo(c, linha);
            }
        }
        return true;
    }

    bool conciliacao(const QByteArray& retorno)
    {
        const DadosSessao& s = Sessao();
        bool temTitulos = false;
        int n = 0;
        for (QByteArray linha : retorno.split('\n')) {
            ++n;
            if (linha.endsWith('\r'))
                linha.chop(1);
            if (linha.trimmed().isEmpty())
                continue;
            const QString l = QString::fromLatin1(linha);
            const QString tipo = l.left(2);
            if (tipo == QLatin1String("99"))
                continue;
            const auto curta = [&](int minimo) {
                if (l.size() >= minimo)
                    return false;
                Dialogo().erro(QStringLiteral("Linha %1 do arquivo retorno tem %2 caracteres, menos que os %3 dos seus campos.")
                                   .arg(n).arg(l.size()).arg(minimo));
                return true;
            };
            if (tipo == QLatin1String("00")) {
                if (l.mid(36, 8) != QLatin1String("CONCILIA")) {
                    Dialogo().mensagem(QStringLiteral("Arquivo não é de conciliação"));
                    return true;
                }
                if (curta(52))
                    return false;
                const QDate ref = QDate::fromString(l.mid(44, 8), QStringLiteral("yyyyMMdd"));
                if (!ref.isValid()) {
                    Dialogo().erro(QStringLiteral("Linha %1 do arquivo retorno: data de referência inválida \"%2\".").arg(n).arg(l.mid(44, 8)));
                    return false;
                }
                if (!leTitulos(ref.addDays(-1800), ref, ref))
                    return false;
                temTitulos = true;
                continue;
            }
            if (l.mid(65, 34).trimmed().isEmpty())
                continue;
            if (curta(90))
                return false;
            bool ok = false;
            const qint64 cod = l.mid(68, 6).toLongLong(&ok);
            if (!ok) {
                Dialogo().erro(QStringLiteral("Linha %1 do arquivo retorno: código de cliente inválido \"%2\".").arg(n).arg(l.mid(68, 6)));
                return false;
            }
            if (!temTitulos)
                continue;
            const QString dup = l.mid(74, 10).trimmed();
            for (int i : m_doCliente.value(cod)) {
                const TituloSerasaLido& t = m_titulos[i];
                if (t.t.duplicata.trimmed() != dup || !t.pagoSempre)
                    continue;
                if (!m_indicePessoa.contains(cod)
                    && !lePessoas(QStringLiteral("c.Filial = ? AND c.Cod_Clifor = ?"), {s.CodigoFilial, cod}))
                    return false;
                if (!m_indicePessoa.contains(cod))
                    continue;
                const PessoaBureau& c = m_pessoas[m_indicePessoa.value(cod)];
                const QString linha = registroTitulo(c, t, true);
                if (linha.isEmpty())
                    continue;
                if (cod != m_ultimoRelacionado)
                    relacionamento(c);
                titulo(c, linha);
            }
        }
        return true;
    }

    // The left-out titles' warning, the limit's message and the trailer.
    void fecha()
    {
        m_naoEnviadas.avisa();
        m_r->limite = m_r->contadores.total >= LimiteRegistrosSerasa;
        if (m_r->limite)
            Dialogo().mensagem(QStringLiteral("Limite de 5000 registros atingido"));
        m_r->linhas << TrailerSerasa(m_r->contadores);
    }

private:
    BaseDados& m_base;
    QDate m_hoje;
    ResultadoSerasa* m_r;
    NaoEnviadas m_naoEnviadas;
    QList<PessoaBureau> m_pessoas;
    QHash<qint64, int> m_indicePessoa;
    QList<TituloSerasaLido> m_titulos;
    QHash<qint64, QList<int>> m_doCliente;
    bool m_relacionado = false;
    qint64 m_ultimoRelacionado = -1;
};

const QStringList TabelasSerasa{"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Clifor2.DB", "Aditivo.DB", "Filial.DB"};

}  // namespace

bool ValidaDatasSerasa(const ParametrosSerasa& p)
{
    return validaDatas({{&p.dataInicial, "Data inicial"}, {&p.dataFinal, "Data final"}});
}

bool MontaArquivoSerasa(BaseDados& base, const ParametrosSerasa& p, const QDate& hoje, ResultadoSerasa* r)
{
    *r = ResultadoSerasa();
    if (!ValidaDatasSerasa(p) || !base.garanteDeclaradas(TabelasSerasa, Dialogo()))
        return false;
    const QDate ini = leData(p.dataInicial), fim = leData(p.dataFinal);
    RelatoSerasa relato(base, hoje, r);
    const bool correcao = p.operacao == OperacaoSerasa::Correcao;
    relato.cabecalho(correcao ? QStringLiteral("CORRECAO") : aaaammdd(ini), aaaammdd(fim));
    if (!relato.remessa(ini, fim))
        return false;
    relato.fecha();
    return true;
}

bool ProcessaConciliacaoSerasa(BaseDados& base, const QByteArray& retorno, const QDate& hoje, ResultadoSerasa* r)
{
    *r = ResultadoSerasa();
    if (!base.garanteDeclaradas(TabelasSerasa, Dialogo()))
        return false;
    RelatoSerasa relato(base, hoje, r);
    relato.cabecalho(QStringLiteral("CORRECAO"), QStringLiteral("00000000"));
    if (!relato.conciliacao(retorno))
        return false;
    relato.fecha();
    return true;
}
