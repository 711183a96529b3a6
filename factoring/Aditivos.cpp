/*
 * Handles an aditivo: a numbered batch of factoring titles. Each title is a Duplicat row tied to
 * its aditivo by an Aditdupl row. The functions create an aditivo with its number and document
 * checklist, read its titles and credit balances, and validate and save one title with its
 * computed charges and link row. They also recompute every title's charges, delete titles or a
 * whole aditivo, save the aditivo header, and tick the checklist flags. Each multi-step write runs
 * inside a GuardaOperacao and is rolled back on failure. Record locks go through Trava or Travas,
 * and a Travas releases its locks when it goes out of scope.
 */
#include "factoring/Aditivos.h"
#include "core/Etapas.h"
#include "factoring/ImportaWeb.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GravacaoPreparada.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "factoring/EdicoesFactoring.h"
#include "titles/Cheques.h"
#include "titles/Duplicatas.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// These are the lock-table names passed to the record-lock calls for titles and for aditivos.
const QString kTravaDuplicat = QStringLiteral("duplicat");
const QString kTravaAditivo = QStringLiteral("aditivo");
const QString kInvalido = QStringLiteral("Campo com conteúdo inválido !");

// Values are bound by position. Any failure text goes to erro.
bool Executa(BaseDados& base, const QString& sql, const QVariantList& v, QString* erro)
{
    Consulta q(base, sql, v);
    return q.executa(erro);
}

// The unit separator keeps the branch from running into the code. Branch 1 with code "23" gives a
// different key than branch 12 with code "3".
QString ChaveTravaAditivo(int filial, const QString& cod) { return QString::number(filial) + QChar(0x1f) + cod; }

// The lock of a record, asked about as EditaRegistro asks.
bool Trava(BaseDados& base, const QString& tabela, const QString& chave)
{
    // A lock this session already holds is reused, with no prompt.
    if (base.possuiTrava(tabela, chave))
        return true;
    // Every OK on the prompt retries the lock. Cancel gives up.
    for (;;) {
        if (base.travaRegistro(tabela, chave))
            return true;
        if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                 QStringLiteral("Registro bloqueado")))
            return false;
    }
}

// Record locks taken by one operation, released when it ends.
class Travas {
public:
    explicit Travas(BaseDados& base) : m_base(base) {}
    // Only the locks pega took are released. A lock that was already held before pega stays held.
    ~Travas()
    {
        for (const auto& t : m_travas)
            m_base.liberaRegistro(t.first, t.second);
    }
    bool pega(const QString& tabela, const QString& chave)
    {
        // An already held lock is not recorded, so the destructor leaves it alone.
        if (m_base.possuiTrava(tabela, chave))
            return true;
        if (!Trava(m_base, tabela, chave))
            return false;
        m_travas.append({tabela, chave});
        return true;
    }

private:
    BaseDados& m_base;
    QList<QPair<QString, QString>> m_travas;
};

// Serialises the desks that draw an aditivo number of the branch until the operation ends.
bool SerializaFilial(BaseDados& base, int filial, QString* erro)
{
    if (base.tipo() != TipoBase::PostgreSQL)
        return true;  // BEGIN IMMEDIATE already serialises the writers
    QSqlQuery q(base.conexao());
    // The FOR UPDATE row lock on the branch row makes another desk's same query wait until this
    // transaction ends. It is only useful when called inside the operation, as IncluiAditivo's
    // grava does.
    q.prepare(QStringLiteral("SELECT 1 FROM Filial WHERE Filial = ? FOR UPDATE"));
    q.addBindValue(filial);
    if (!q.exec()) {
        DefineErro(erro, q.lastError().text());
        return false;
    }
    return true;
}

// Columns are read by name, so the caller's SELECT must list all of these. AbreItensAditivo's
// query does.
ItemAditivo LeItem(const Consulta& q)
{
    ItemAditivo i;
    i.chave.filial = int(q.inteiro(QStringLiteral("Filial")));
    i.chave.sistema = q.texto(QStringLiteral("SISTEMA"));
    i.chave.codClifor = int(q.inteiro(QStringLiteral("Cod_Clifor")));
    i.chave.duplicata = q.texto(QStringLiteral("DUPLICATA"));
    i.chave.dataEnt = q.data(QStringLiteral("DATA_ENT"));
    i.tdocCod = int(q.inteiro(QStringLiteral("TDoc_Cod")));
    i.valor = q.dinheiro(QStringLiteral("VALOR"));
    i.dataEmi = q.data(QStringLiteral("DATA_EMI"));
    i.dataVcOri = q.data(QStringLiteral("Data_VcOri"));
    i.diasProrr = int(q.numero(QStringLiteral("Dias_Prorr")));
    i.desagio = q.dinheiro(QStringLiteral("Vlr_Desag"));
    i.adValorem = q.dinheiro(QStringLiteral("Vlr_AdVal"));
    i.taxaCobr = q.dinheiro(QStringLiteral("Taxa_Cobr"));
    i.iof = q.dinheiro(QStringLiteral("Vlr_IOF"));
    i.cpmf = q.dinheiro(QStringLiteral("Vlr_CPMF"));
    i.mp135 = q.dinheiro(QStringLiteral("Vlr_MP135"));
    return i;
}

Dinheiro Soma(BaseDados& base, const QString& sql, const QVariantList& v)
{
    return Dinheiro::deVariant(Consulta::escalar(base, sql, v));
}

// The limit is read through Soma, so it comes back as Dinheiro like the sums it is compared with.
Dinheiro LimiteCredito(BaseDados& base, int filial, int codigo)
{
    return Soma(base, QStringLiteral("SELECT LIMITCRED FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"), {filial, codigo});
}

}  // namespace

// Pads to eight digits: 42 becomes "00000042". Because every code has the same width, the text MAX
// of Cod_Aditiv is also the numeric MAX.
QString NumeroAditivoTexto(qint64 numero) { return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')); }

// An empty branch gives a NULL MAX, which reads as "" and then 0, so the next number is 1. A table
// that cannot be declared also gives 1. This read takes no lock.
qint64 ProximoNumeroAditivo(BaseDados& base, int filial)
{
    if (!base.garanteDeclarada(QStringLiteral("Aditivo.DB")))
        return 1;
    const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Cod_Aditiv) FROM Aditivo WHERE Filial = ?"), {filial});
    return v.toString().trimmed().toLongLong() + 1;
}

// Empty text is refused with its own message. Otherwise the trimmed text must parse as a number
// from 1 to 99999999, the widest that fits NumeroAditivoTexto's eight digits. " 12 " gives 12.
std::optional<qint64> NumeroAditivoDigitado(const QString& texto)
{
    if (texto.isEmpty()) {
        Dialogo().erro(QStringLiteral("Não informou numero do aditivo!"));
        return std::nullopt;
    }
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > 99999999) {
        Dialogo().erro(QStringLiteral("Numero invalido: ") + texto + QStringLiteral("!"));
        return std::nullopt;
    }
    return n;
}

// Returns the default range when the table cannot be declared or the branch has no Limitcod row.
FaixaContratantes FaixaContratantesFilial(BaseDados& base, int filial)
{
    FaixaContratantes f;
    if (!base.garanteDeclarada(QStringLiteral("Limitcod.DB")))
        return f;
    Consulta q(base, QStringLiteral("SELECT Cod_IniFor, Cod_FimFor FROM Limitcod WHERE Filial = ?"), {filial});
    if (q.executa() && q.proximo()) {
        f.inicio = int(q.inteiro(QStringLiteral("Cod_IniFor")));
        f.fim = int(q.inteiro(QStringLiteral("Cod_FimFor")));
    }
    return f;
}

// Returns the new aditivo's eight-digit code, or an empty string after showing the reason. numero
// 0 means the next number is drawn inside the transaction. Any other value is used as given.
QString IncluiAditivo(BaseDados& base, int filial, int contratante, const QDate& hoje, qint64 numero)
{
    QString erro;
    if (!base.garanteDeclaradas({"Aditivo.DB", "AditivoDocs.DB", "TIPOD_ADITIVO.DB", "CRECFG.DB", "Filial.DB", "Clifor.DB",
                        "Limitcod.DB"},
                 &erro)) {
        Dialogo().erro(erro);
        return {};
    }
    // The defaults, read before the transaction.
    QVariantList taxas{0.0, 0.0, 0.0, 0.0, 0.0};
    {
        Consulta q(base, QStringLiteral("SELECT Taxa_Mes, Taxa_Cobr, Taxa_Comis, Taxa_CPMF, Taxa_IOF FROM CRECFG WHERE Filial = ?"),
                   {filial});
        if (q.executa() && q.proximo())
            for (int i = 0; i < 5; ++i)
                taxas[i] = Dinheiro::deVariant(q.valor(i)).paraDouble();
    }
    // A missing branch row gives an invalid variant, so the MP135 rate becomes 0.0.
    const double mp135 =
        Consulta::escalar(base, QStringLiteral("SELECT Perc_MP135 FROM Filial WHERE Filial = ?"), {filial}).toDouble();
    QVariant vendedor;
    // The seller is looked up only for a contratante inside the branch's Limitcod range. Otherwise
    // vendedor stays empty.
    if (FaixaContratantesFilial(base, filial).contem(contratante)) {
        const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT Cod_Vend1 FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                             {filial, contratante});
        if (v.isValid())
            vendedor = v;
    }

    // These flags tell the code after grava which message fits the failure.
    bool repetido = false;
    bool erroDocs = false;
    QString cod;
    auto grava = [&]() -> bool {
        // The branch is serialised first, so the MAX read below sees numbers other desks have
        // committed.
        if (!SerializaFilial(base, filial, &erro))
            return false;
        qint64 n = numero;
        if (n == 0) {
            const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Cod_Aditiv) FROM Aditivo WHERE Filial = ?"),
                                                 {filial}, &erro);
            // erro is tested rather than the result, because an empty branch also gives a null
            // MAX.
            if (!erro.isEmpty())
                return false;
            n = v.toString().trimmed().toLongLong() + 1;
        }
        cod = NumeroAditivoTexto(n);
        // A code that already exists, whether typed or drawn, is reported as a key violation
        // instead of failing the insert.
        if (Consulta::escalar(base, QStringLiteral("SELECT 1 FROM Aditivo WHERE Filial = ? AND Cod_Aditiv = ?"), {filial, cod})
                .isValid()) {
            repetido = true;
            return false;
        }
        if (!Executa(base,
                     QStringLiteral("INSERT INTO Aditivo (Filial, Cod_Aditiv, Data_Cad, Taxa_Mes, Taxa_Cobr, Taxa_Comis, "
                                    "Taxa_CPMF, Taxa_IOF, Taxa_MP135, Contratant, Cod_Vende) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {filial, cod, hoje, taxas[0], taxas[1], taxas[2], taxas[3], taxas[4], mp135, contratante, vendedor},
                     &erro))
            return false;
        // Set before the checklist steps, so a failure there is reported as a document-types
        // error. It is cleared once both steps succeed.
        erroDocs = true;
        // Any rows left under this code are cleared, then each active document type is copied in
        // with Ok true.
        if (!Executa(base, QStringLiteral("DELETE FROM AditivoDocs WHERE Filial = ? AND Cod_Aditiv = ?"), {filial, cod}, &erro)
            || !Executa(base,
                        QStringLiteral("INSERT INTO AditivoDocs (Filial, Cod_Aditiv, CodDoc, Descricao, Ok) "
                                       "SELECT ?, ?, Codigo, Descricao, ? FROM TIPOD_ADITIVO WHERE Ativo = 'S'"),
                        {filial, cod, true}, &erro))
            return false;
        erroDocs = false;
        return true;
    };
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return {};
    }
    if (!grava()) {
        // The operation is rolled back before any message is shown.
        operacao.desfaz();
        if (repetido)
            Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : Aditivo.DB"));
        else if (erroDocs)
            Dialogo().erro(QStringLiteral("Erros encontrados na tabela de Tipos de Docs. do Aditivo\n") + erro);
        else
            Dialogo().erro(erro);
        return {};
    }
    if (!operacao.confirma(&erro)) {
        Dialogo().erro(erro);
        return {};
    }
    return cod;
}

// An empty duplicata returns all of the aditivo's titles. Otherwise only titles with that number
// are returned. The list is ordered by client, number and entry date, and is empty on any failure.
QList<ItemAditivo> AbreItensAditivo(BaseDados& base, int filial, const QString& codAditiv, const QString& duplicata,
                                    QString* erro)
{
    QList<ItemAditivo> itens;
    if (!base.garanteDeclaradas({"Aditdupl.DB", "Duplicat.DB"}, erro))
        return itens;
    QString sql = QStringLiteral(
        "SELECT D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.TDoc_Cod, D.VALOR, D.DATA_EMI, "
        "D.Data_VcOri, D.Dias_Prorr, D.Vlr_Desag, D.Vlr_AdVal, D.Taxa_Cobr, D.Vlr_IOF, D.Vlr_CPMF, D.Vlr_MP135 "
        "FROM Aditdupl A, Duplicat D WHERE A.Aditivo = ? AND A.Filial = ? AND D.Filial = A.Filial "
        "AND D.SISTEMA = A.SISTEMA AND D.Cod_Clifor = A.Cod_Clifor AND D.DUPLICATA = A.DUPLICATA "
        "AND D.DATA_ENT = A.DATA_ENT");
    QVariantList v{codAditiv, filial};
    if (!duplicata.isEmpty()) {
        sql += QStringLiteral(" AND D.DUPLICATA = ?");
        v << duplicata;
    }
    sql += QStringLiteral(" ORDER BY A.Cod_Clifor, A.DUPLICATA, A.DATA_ENT");
    Consulta q(base, sql, v);
    if (!q.executa(erro))
        return itens;
    while (q.proximo())
        itens << LeItem(q);
    return itens;
}

// operacao sums the open Saldo of the contratante's system '0' titles, and saldo is the credit
// limit minus that sum. A limit of 10000 with 7500 open gives 2500, and the result goes negative
// once the open amount passes the limit. For the floating-days edition, only titles due on or
// after InicioSaldoFomento count.
SaldoCredito SaldoContratante(BaseDados& base, int filial, int contratante, int edicao)
{
    SaldoCredito s;
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, nullptr))
        return s;
    QString sql = QStringLiteral("SELECT SUM(Saldo) FROM Duplicat WHERE Filial = ? AND SISTEMA = '0' AND Contratant = ?");
    QVariantList v{filial, contratante};
    if (EdicaoDiasFloat(edicao)) {
        sql += QStringLiteral(" AND DATA_VEN >= ?");
        v << InicioSaldoFomento;
    }
    s.operacao = Soma(base, sql, v);
    s.saldo = LimiteCredito(base, filial, contratante) - s.operacao;
    return s;
}

// The same balance as SaldoContratante, but for the sacado through Cod_Clifor, and with no
// due-date cut.
SaldoCredito SaldoSacado(BaseDados& base, int filial, int sacado)
{
    SaldoCredito s;
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, nullptr))
        return s;
    s.operacao = Soma(base, QStringLiteral("SELECT SUM(Saldo) FROM Duplicat WHERE Filial = ? AND SISTEMA = '0' AND Cod_Clifor = ?"),
                      {filial, sacado});
    s.saldo = LimiteCredito(base, filial, sacado) - s.operacao;
    return s;
}

// The contratante's open balance restricted to titles whose Contrato is this aditivo's code, with
// the same floating-days cut.
Dinheiro TotalBrutoAditivo(BaseDados& base, int filial, int contratante, const QString& codAditiv, int edicao)
{
    if (!base.garanteDeclarada(QStringLiteral("Duplicat.DB")))
        return {};
    QString sql = QStringLiteral(
        "SELECT SUM(Saldo) FROM Duplicat WHERE Filial = ? AND SISTEMA = '0' AND Contratant = ? AND Contrato = ?");
    QVariantList v{filial, contratante, codAditiv};
    if (EdicaoDiasFloat(edicao)) {
        sql += QStringLiteral(" AND DATA_VEN >= ?");
        v << InicioSaldoFomento;
    }
    return Soma(base, sql, v);
}

// Reads the aditivo's fields from the table's current record. simples is true only when the
// contratante's Clifor row exists and its Simples is non-null and true.
AditivoAtual AditivoAtual::doAditivo(BaseDados& base, const Tabela& t, int edicao)
{
    AditivoAtual a;
    a.filial = int(t.inteiro(QStringLiteral("Filial")));
    a.edicao = edicao;
    a.codAditiv = t.texto(QStringLiteral("Cod_Aditiv"));
    a.contratante = int(t.inteiro(QStringLiteral("Contratant")));
    a.dataCad = t.data(QStringLiteral("Data_Cad"));
    a.bcoCobr = int(t.inteiro(QStringLiteral("Bco_Cobr")));
    a.taxas = TaxasAditivo::doAditivo(t);
    const QVariant s = Consulta::escalar(base, QStringLiteral("SELECT Simples FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                         {a.filial, a.contratante});
    a.simples = s.isValid() && !s.isNull() && s.toBool();
    return a;
}

// Starts a new title tied to the aditivo. It uses system "0", the aditivo code as Contrato, and
// the aditivo date as entry date. Only the per-contratante edition gets PrazoAdicional 1.
void IniciaTituloAditivo(Tabela& titulo, const AditivoAtual& a)
{
    titulo.insere();
    titulo.defineValor(QStringLiteral("Filial"), a.filial);
    titulo.defineValor(QStringLiteral("SISTEMA"), "0");
    titulo.defineValor(QStringLiteral("Contrato"), a.codAditiv);
    titulo.defineValor(QStringLiteral("Contratant"), a.contratante);
    titulo.defineValor(QStringLiteral("DATA_ENT"), QVariant(a.dataCad));
    if (a.edicao == EdicaoAditivoPorContratante)
        titulo.defineValor(QStringLiteral("PrazoAdicional"), 1);
}

// The checks run in order, and the first failure returns the field to send the user back to. A
// failed save returns an empty field. The computed charges, the mirror key and the Aditdupl link
// are written in the same GravaRegistro call.
ResultadoTitulo GravaTituloAditivo(BaseDados& base, const AditivoAtual& a, Tabela& t, bool inclusao, bool importacao)
{
    auto recusa = [](const QString& campo, const QString& texto, bool comoErro = false) {
        if (comoErro)
            Dialogo().erro(texto);
        else
            Dialogo().mensagem(texto);
        return ResultadoTitulo{false, campo};
    };
    const QDate vcOri = t.data(QStringLiteral("Data_VcOri"));
    // An invalid due date, or one before the aditivo's date, is refused. An aditivo on day 10 with
    // a title due day 5 stops here.
    if (!vcOri.isValid() || a.dataCad > vcOri)
        return recusa(QStringLiteral("Vencimento"),
                      QStringLiteral("Data de vencimento inferior a data do aditivo, verifique..."), true);
    // Only a new title starts with Saldo equal to its VALOR.
    if (inclusao)
        t.defineValor(QStringLiteral("Saldo"), t.dinheiro(QStringLiteral("VALOR")));
    const int diasProrr = int(t.numero(QStringLiteral("Dias_Prorr")));
    // The due date is the original due plus the extension. Day 10 with Dias_Prorr 5 gives day 15.
    const QDate vencimento = vcOri.addDays(diasProrr);
    t.defineValor(QStringLiteral("DATA_VEN"), QVariant(vencimento));
    t.defineValor(QStringLiteral("Cod_Banco"), a.bcoCobr);
    const QDate emissao = t.data(QStringLiteral("DATA_EMI"));
    // An emission date on or after the computed due date is refused. A blank emission date skips
    // this check.
    if (emissao.isValid() && emissao >= vencimento)
        return recusa(QStringLiteral("Vencimento"), QStringLiteral("A data de vencimento deve ser maior que a de emissão !"));
    // A zero or negative collection rate is refused, as are a non-positive value, a blank number,
    // client 0 and a null document type below.
    if (t.dinheiro(QStringLiteral("Taxa_Cobr")) <= Dinheiro())
        return recusa(QStringLiteral("Tx.Cobr."), kInvalido);
    if (t.dinheiro(QStringLiteral("VALOR")) <= Dinheiro())
        return recusa(QStringLiteral("Valor"), kInvalido);
    if (t.texto(QStringLiteral("DUPLICATA")).isEmpty())
        return recusa(QStringLiteral("Nº Docum."), kInvalido);
    if (t.inteiro(QStringLiteral("Cod_Clifor")) == 0)
        return recusa(QStringLiteral("Sacado"), kInvalido);
    if (t.nulo(QStringLiteral("TDoc_Cod")))
        return recusa(QStringLiteral("Tipo Documento"), kInvalido);

    QString erro;
    if (!base.garanteDeclaradas({"Aditdupl.DB", "Aditivo.DB", "DUPLICA2.DB"}, &erro)) {
        Dialogo().erro(erro);
        return {};
    }
    const ChaveDuplicata chave = ChaveDoTitulo(t);
    // Manual inserts only: the first aditivo of the same contratante that already links this
    // number for this client is named, and the title is refused.
    if (inclusao && !importacao) {
        const QVariant outro = Consulta::escalar(
            base,
            QStringLiteral("SELECT A.Aditivo FROM Aditdupl A, Aditivo B WHERE B.Filial = ? AND B.Contratant = ? "
                           "AND A.Aditivo = B.Cod_Aditiv AND A.Filial = ? AND A.SISTEMA = ? AND A.DUPLICATA = ? "
                           "AND A.Cod_Clifor = ? ORDER BY B.Cod_Aditiv, A.DATA_ENT"),
            {a.filial, a.contratante, chave.filial, chave.sistema, chave.duplicata, chave.codClifor});
        if (outro.isValid())
            return recusa(QString(), QStringLiteral("Duplicata já cadastrada no aditivo: ") + outro.toString());
    }

    // The charges go into the same write as the title, its mirror and its link row.
    TituloFactoring tf;
    tf.valor = t.dinheiro(QStringLiteral("VALOR"));
    tf.dataEnt = chave.dataEnt;
    tf.dataVcOri = vcOri;
    tf.diasProrr = diasProrr;
    tf.prazoAdicional = int(t.inteiro(QStringLiteral("PrazoAdicional")));
    // The charges are computed before the save, so they go out with the title's own write.
    const ValoresTitulo v = CalculaValoresTitulo(tf, a.taxas, a.simples, a.edicao);
    t.defineValor(QStringLiteral("Vlr_Desag"), v.desagio);
    t.defineValor(QStringLiteral("Vlr_AdVal"), v.adValorem);
    t.defineValor(QStringLiteral("Vlr_IOF"), v.iof);
    t.defineValor(QStringLiteral("Vlr_CPMF"), v.cpmf);
    t.defineValor(QStringLiteral("Vlr_MP135"), v.mp135);

    // The previous hook runs first, then the mirror key, then the link row. ON CONFLICT DO NOTHING
    // lets a re-saved title keep its existing link. The lambda uses this call's locals, so the
    // hook is put back right after the save.
    const auto anterior = t.aoGravar;
    t.aoGravar = [&](Tabela& titulo, QString* e) {
        if (anterior && !anterior(titulo, e))
            return false;
        if (!GravaChaveDois(titulo, e))
            return false;
        const bool ligado = Executa(base,
                       QStringLiteral("INSERT INTO Aditdupl (Aditivo, Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, "
                                      "Confere_Dupl, Confere_Nota, Confere_Conhecimento, Confere_Canhoto) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                       {a.codAditiv, chave.filial, chave.sistema, chave.codClifor, chave.duplicata, chave.dataEnt, true,
                        true, true, true},
                       e);
        // The step marker is recorded only after the link insert succeeds.
        if (ligado)
            Etapa(QStringLiteral("factoring"), QStringLiteral("titulo"));
        return ligado;
    };
    const bool ok = GravaRegistro(t);
    t.aoGravar = anterior;
    return ResultadoTitulo{ok, QString()};
}

// Recomputes and stores the charges of every title of the aditivo, and returns the sum of their
// net values. All titles are read first. The updates then run in one operation that is rolled back
// whole on the first lock refusal or failed write. nullopt means erro holds the reason.
std::optional<Dinheiro> RecalculaItensAditivo(BaseDados& base, const AditivoAtual& a, QString* erro)
{
    if (!base.garanteDeclaradas({"Aditdupl.DB", "Duplicat.DB"}, erro))
        return std::nullopt;
    // The titles with what the calculation reads of them.
    Consulta q(base,
               QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.VALOR, D.Data_VcOri, D.Dias_Prorr, "
                              "D.PrazoAdicional, D.Taxa_Cobr FROM Aditdupl A, Duplicat D WHERE A.Aditivo = ? "
                              "AND A.Filial = ? AND D.Filial = A.Filial AND D.SISTEMA = A.SISTEMA "
                              "AND D.Cod_Clifor = A.Cod_Clifor AND D.DUPLICATA = A.DUPLICATA AND D.DATA_ENT = A.DATA_ENT "
                              "ORDER BY A.Cod_Clifor, A.DUPLICATA, A.DATA_ENT"),
               {a.codAditiv, a.filial});
    struct Lido {
        ChaveDuplicata chave;
        TituloFactoring t;
        Dinheiro taxaCobr;
    };
    QList<Lido> lidos;
    if (!q.executa(erro))
        return std::nullopt;
    while (q.proximo()) {
        // By position: this walk reads every title of the aditivo.
        Lido l;
        // SISTEMA is not selected, so the key takes "0", the system IniciaTituloAditivo gives
        // titles.
        l.chave = {a.filial, QStringLiteral("0"), q.valor(0).toInt(), q.valor(1).toString(), Consulta::dataDe(q.valor(2))};
        l.t.valor = Dinheiro::deVariant(q.valor(3));
        l.t.dataEnt = l.chave.dataEnt;
        l.t.dataVcOri = Consulta::dataDe(q.valor(4));
        // Dias_Prorr is read as a number and truncated, as LeItem does.
        l.t.diasProrr = int(q.valor(5).toDouble());
        l.t.prazoAdicional = q.valor(6).toInt();
        l.taxaCobr = Dinheiro::deVariant(q.valor(7));
        lidos << l;
    }
    // The operation starts only after every row has been read.
    GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return std::nullopt;
    // SQLite: while this transaction holds the write lock no desk can take a record lock, so the
    // locks held now are read once instead of a lock row written and removed per title.
    const bool travasLidas = base.travaTransacional();
    QSet<QString> travadas;
    if (travasLidas && !base.travasDaTabela(kTravaDuplicat, &travadas, erro)) {
        operacao.desfaz();
        return std::nullopt;
    }
    Dinheiro liquido;
    {
        // Its writes refuse a charge past the range, as every write does: the walk stops there
        // and nothing of it is kept.
        std::optional<GravacaoPreparada> gravacao;
        // One prepared UPDATE serves every title. Each pass binds the five charges, then the key
        // values in ChaveDuplicata::condicao's order.
        ComandoPreparado* u = GravacaoDaVez(base, QStringLiteral("Duplicat.DB"), gravacao)
                                  .prepara(QStringLiteral("UPDATE Duplicat SET Vlr_Desag = ?, Vlr_AdVal = ?, Vlr_IOF = ?, "
                                                          "Vlr_CPMF = ?, Vlr_MP135 = ? WHERE ")
                                               + ChaveDuplicata::condicao(),
                                           erro);
        if (!u) {
            operacao.desfaz();
            return std::nullopt;
        }
        for (const Lido& l : lidos) {
            const QString trava = ChaveTravaDuplicata(l.chave);
            // propria means no lock needs releasing afterwards. This is always true in read-once
            // mode, or when the lock was already held. Otherwise the title is locked here for this
            // one update.
            const bool propria = travasLidas || base.possuiTrava(kTravaDuplicat, trava);
            const bool livre = travasLidas ? !travadas.contains(trava) || base.possuiTrava(kTravaDuplicat, trava)
                                           : propria || base.travaRegistro(kTravaDuplicat, trava);
            if (!livre) {
                operacao.desfaz();
                DefineErro(erro, QStringLiteral("Existe outro usuário alterando este registro"));
                return std::nullopt;
            }
            const ValoresTitulo v = CalculaValoresTitulo(l.t, a.taxas, a.simples, a.edicao);
            const QVariantList valores = QVariantList{v.desagio.paraVariant(), v.adValorem.paraVariant(), v.iof.paraVariant(),
                                                      v.cpmf.paraVariant(), v.mp135.paraVariant()}
                                         + l.chave.valores();
            for (int i = 0; i < valores.size(); ++i)
                u->liga(i, base.paraLigar(valores[i]));
            const bool ok = u->executa();
            // The statement is reset after each execution, so it can be bound again for the next
            // title.
            u->termina();
            // A lock taken just for this title is released whether or not the update succeeded.
            if (!propria)
                base.liberaRegistro(kTravaDuplicat, trava);
            if (!ok) {
                // Named as the import names a title its write refused.
                const QString e = l.chave.duplicata + QStringLiteral(": ") + BaseDados::textoFalha(u->erro());
                operacao.desfaz();
                DefineErro(erro, e);
                return std::nullopt;
            }
            // Only titles whose update succeeded add to the net total.
            liquido += ValorLiquidoTitulo(l.t.valor, l.taxaCobr, v);
        }
    }
    if (!operacao.confirma(erro))
        return std::nullopt;
    return liquido;
}

// The title lock is taken before the operation starts. Travas is declared before operacao, so the
// lock is released only after the operation has ended.
bool ExcluiTituloAditivo(BaseDados& base, const QString& codAditiv, const ChaveDuplicata& c)
{
    QString erro;
    if (!base.garanteDeclaradas({"Aditdupl.DB", "Duplicat.DB"}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Travas travas(base);
    if (!travas.pega(kTravaDuplicat, ChaveTravaDuplicata(c)))
        return false;
    const QVariantList k = c.valores();
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    // Short-circuit evaluation: a failed start or a failed first delete skips the rest, and
    // ConcluiOperacao rolls back.
    const bool ok = operacao.ativa()
        && Executa(base, QStringLiteral("DELETE FROM Duplicat WHERE ") + ChaveDuplicata::condicao(), k, &erro)
        && Executa(base, QStringLiteral("DELETE FROM Aditdupl WHERE Aditivo = ? AND ") + ChaveDuplicata::condicao(),
                   QVariantList{codAditiv} + k, &erro);
    return ConcluiOperacao(operacao, ok, erro);
}

namespace {
// Deletes the aditivo's titles and link rows inside the caller's operation.
bool ApagaTitulos(BaseDados& base, int filial, const QString& codAditiv, QString* erro)
{
    // Duplicat rows are found through their Aditdupl links, so the links must be deleted second.
    return Executa(base,
                   QStringLiteral("DELETE FROM Duplicat WHERE EXISTS (SELECT 1 FROM Aditdupl A WHERE A.Aditivo = ? "
                                  "AND A.Filial = ? AND A.Filial = Duplicat.Filial AND A.SISTEMA = Duplicat.SISTEMA "
                                  "AND A.Cod_Clifor = Duplicat.Cod_Clifor AND A.DUPLICATA = Duplicat.DUPLICATA "
                                  "AND A.DATA_ENT = Duplicat.DATA_ENT)"),
                   {codAditiv, filial}, erro)
        && Executa(base, QStringLiteral("DELETE FROM Aditdupl WHERE Aditivo = ? AND Filial = ?"), {codAditiv, filial}, erro);
}

// Locks every title of the aditivo, read outside any transaction. The first refusal stops it.
// Locks already taken stay in travas until the caller's Travas ends.
bool TravaTitulos(Travas& travas, BaseDados& base, int filial, const QString& codAditiv)
{
    for (const ItemAditivo& i : AbreItensAditivo(base, filial, codAditiv))
        if (!travas.pega(kTravaDuplicat, ChaveTravaDuplicata(i.chave)))
            return false;
    return true;
}

}  // namespace

bool ExcluiTodosTitulosAditivo(BaseDados& base, int filial, const QString& codAditiv)
{
    QString erro;
    if (!base.garanteDeclaradas({"Aditdupl.DB", "Duplicat.DB"}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Travas travas(base);
    if (!TravaTitulos(travas, base, filial, codAditiv))
        return false;
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    const bool ok = operacao.ativa() && ApagaTitulos(base, filial, codAditiv, &erro);
    return ConcluiOperacao(operacao, ok, erro);
}

void LiberaTitulosWeb(int contratante, const QString& codAditiv, const QString& titulosWeb)
{
    // Only an aditivo whose TitulosWeb is "S" touches the web titles. The outcome is shown but not
    // returned.
    if (titulosWeb != QLatin1String("S"))
        return;
    QString erro;
    const bool ok = LimpaContratoDuplicatasWeb(1, 1, contratante, codAditiv, &erro);
    if (ok)
        Dialogo().mensagem(QStringLiteral("Aditivos web liberados..."));
    else
        Dialogo().erro(QStringLiteral("Erro ao marcar titulos na web como não contratados, efetuar o procedimento "
                                      "manualmente...\n\n")
                       + erro);
}

// Deletes the aditivo with its titles, links, checklist, other rows and closing rows in one
// operation. The web titles are released first, outside that operation. The aditivo's lock and
// every title's lock must be held before anything is deleted.
bool ExcluiAditivo(BaseDados& base, int filial, const QString& codAditiv, int edicao, bool estornaNumero)
{
    QString erro;
    if (!base.garanteDeclaradas({"Aditivo.DB", "Aditdupl.DB", "Duplicat.DB", "AditivoDocs.DB", "Aditivo_Outros.DB",
                        "Aditivo_Fechamento.DB", "Clifor.DB"},
                 &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta q(base, QStringLiteral("SELECT Contratant, Ad_Contratant, TitulosWeb FROM Aditivo WHERE Filial = ? AND Cod_Aditiv = ?"),
               {filial, codAditiv});
    if (!q.executa(&erro) || !q.proximo()) {
        // With no row and no error, the message says the aditivo was not found.
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Aditivo não encontrado: ") + codAditiv : erro);
        return false;
    }
    const int contratante = int(q.inteiro(QStringLiteral("Contratant")));
    const qint64 adContratant = q.inteiro(QStringLiteral("Ad_Contratant"));
    LiberaTitulosWeb(contratante, codAditiv, q.texto(QStringLiteral("TitulosWeb")));

    Travas travas(base);
    if (!travas.pega(kTravaAditivo, ChaveTravaAditivo(filial, codAditiv)) || !TravaTitulos(travas, base, filial, codAditiv))
        return false;
    const QVariantList k{filial, codAditiv};
    // Dependent rows go first and the header goes last. Any failed step rolls back everything
    // before it.
    auto apaga = [&]() {
        if (!ApagaTitulos(base, filial, codAditiv, &erro))
            return false;
        Etapa(QStringLiteral("factoring"), QStringLiteral("exclusao"));
        for (const char* t : {"AditivoDocs", "Aditivo_Outros", "Aditivo_Fechamento"})
            if (!Executa(base, QStringLiteral("DELETE FROM %1 WHERE Filial = ? AND Cod_Aditiv = ?").arg(QLatin1String(t)), k,
                         &erro))
                return false;
        // EstornaNumeroContratante: only the contratante's latest number steps back.
        if (estornaNumero && edicao == EdicaoAditivoPorContratante && adContratant != 0
            && !Executa(base, QStringLiteral("UPDATE Clifor SET Ult_Aditivo = Ult_Aditivo - 1 WHERE Filial = ? "
                                             "AND Cod_Clifor = ? AND Ult_Aditivo = ?"),
                        {filial, contratante, adContratant}, &erro))
            return false;
        // The header row is deleted last, after everything that refers to it.
        return Executa(base, QStringLiteral("DELETE FROM Aditivo WHERE Filial = ? AND Cod_Aditiv = ?"), k, &erro);
    };
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    const bool ok = operacao.ativa() && apaga();
    return ConcluiOperacao(operacao, ok, erro);
}

// Changes Num_Nota only in the record buffer and returns a log line for the change. Input that is
// not an integer, or is outside int's range, is refused with nullopt. "12a" is refused; "123" is
// stored, with a blank previous number when the field was null.
std::optional<QString> TrocaNumeroNota(Tabela& aditivo, const QString& n)
{
    bool ok = false;
    const qint64 numero = n.trimmed().toLongLong(&ok);
    if (!ok || numero < INT_MIN || numero > INT_MAX) {
        Dialogo().erro(QStringLiteral("Erro ao associar numero de nota fiscal a este aditivo : ") + n
                       + QStringLiteral("\n\n'") + n + QStringLiteral("' não é um número inteiro válido"));
        return std::nullopt;
    }
    const QString anterior = aditivo.nulo(QStringLiteral("Num_Nota")) ? QString() : aditivo.texto(QStringLiteral("Num_Nota"));
    aditivo.defineValor(QStringLiteral("Num_Nota"), qlonglong(numero));
    return QStringLiteral("Edição de aditivo | ") + aditivo.texto(QStringLiteral("Cod_Aditiv"))
        + QStringLiteral(" Trocado numero de nota de ") + anterior + QStringLiteral(" para: ") + n;
}

// Saves the aditivo header in one operation, then recomputes its titles in a second one. Fechado
// means the net matches the credited values. Diferente means it does not and the record is
// reopened for editing. Falhou means either step failed.
ResultadoGravaAditivo GravaAditivo(BaseDados& base, Tabela& t, int edicao, GravacaoAditivo& g)
{
    const int contratante = int(t.inteiro(QStringLiteral("Contratant")));
    // A null or zero contratante is refused before anything is written.
    if (t.nulo(QStringLiteral("Contratant")) || contratante == 0) {
        Dialogo().mensagem(QStringLiteral("Contratante em branco"));
        return ResultadoGravaAditivo::Falhou;
    }
    const int filial = int(t.inteiro(QStringLiteral("Filial")));
    QString erro;
    bool numerou = false;
    // On insert, the contratante's name is copied from Clifor. A missing row gives an empty name.
    if (g.inclusao)
        t.defineValor(QStringLiteral("NomeContratante"),
                      Consulta::escalar(base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                        {filial, contratante})
                          .toString());
    auto grava = [&]() {
        // The per-contratante number is drawn only on insert, and only when none is set yet. A
        // negative result signals failure.
        if (g.inclusao && edicao == EdicaoAditivoPorContratante && t.inteiro(QStringLiteral("Ad_Contratant")) == 0) {
            const qint64 n = base.proximoNumero(QStringLiteral("Clifor"), {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor")},
                                                {filial, contratante}, QStringLiteral("Ult_Aditivo"), &erro);
            if (n < 0)
                return false;
            t.defineValor(QStringLiteral("Ad_Contratant"), qlonglong(n));
            numerou = true;
        }
        // The pending log lines are written in the same step as the save. They are cleared only
        // after success, so a failed save keeps them for the next try.
        for (const QString& l : g.logs)
            GravaLogSistema(Sessao().CodigoFilial, JanelaLogAditivo, QStringLiteral("E"), Sessao().CodigoUsuario, QString(), l);
        return t.grava(&erro);
    };
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    // A failed commit is rolled back like a failed start or save.
    const bool ok = operacao.ativa() && grava() && operacao.confirma(&erro);
    if (!ok) {
        operacao.desfaz();
        // The drawn number was rolled back, so the field returns to 0 and a retry draws again.
        if (numerou)
            t.defineValor(QStringLiteral("Ad_Contratant"), 0);
        if (t.ultimoErroChaveDuplicada())
            Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + t.nome());
        else
            Dialogo().erro(erro);
        return ResultadoGravaAditivo::Falhou;
    }
    g.logs.clear();
    // The caller's callback runs after the commit and before the titles are recomputed.
    if (g.aposGravar)
        g.aposGravar();
    // The record is re-read, so AditivoAtual sees the stored values.
    t.atualiza();
    // The header is already committed when the recomputation runs. If the recomputation fails,
    // only its own operation is rolled back and the record is reopened.
    const std::optional<Dinheiro> liquido = RecalculaItensAditivo(base, AditivoAtual::doAditivo(base, t, edicao), &erro);
    if (!liquido) {
        Dialogo().erro(QStringLiteral("Erro ao regravar duplicatas...\n") + erro);
        EditaRegistro(t);
        return ResultadoGravaAditivo::Falhou;
    }
    g.valorLiquido = *liquido;
    // The net total must equal Vlr_Credito plus Vlr_Credito2. A net of 9800 against credits of
    // 9000 and 700 shows the net and returns Diferente.
    if (*liquido != t.dinheiro(QStringLiteral("Vlr_Credito")) + t.dinheiro(QStringLiteral("Vlr_Credito2"))) {
        Dialogo().mensagem(QStringLiteral("Valor Liquido: ") + FormataValorN(*liquido, 12));
        EditaRegistro(t);
        return ResultadoGravaAditivo::Diferente;
    }
    return ResultadoGravaAditivo::Fechado;
}

// Sets Ok on every checklist row of the aditivo at once and shows any error.
bool MarcaDocumentosAditivo(BaseDados& base, int filial, const QString& codAditiv, bool ok)
{
    QString erro;
    const bool feito = base.garanteDeclarada(QStringLiteral("AditivoDocs.DB"), &erro)
        && Executa(base, QStringLiteral("UPDATE AditivoDocs SET Ok = ? WHERE Filial = ? AND Cod_Aditiv = ?"),
                   {ok, filial, codAditiv}, &erro);
    if (!feito)
        Dialogo().erro(erro);
    return feito;
}

bool MarcaItensAditivo(BaseDados& base, int filial, const QString& codAditiv, const QString& campo, bool ok)
{
    static const QStringList campos{QStringLiteral("Confere_Dupl"), QStringLiteral("Confere_Nota"),
                                    QStringLiteral("Confere_Conhecimento"), QStringLiteral("Confere_Canhoto")};
    // The field name goes into the SQL text, so only the four check fields are accepted. Any other
    // name returns false without a message.
    if (!campos.contains(campo))
        return false;
    QString erro;
    const bool feito = base.garanteDeclarada(QStringLiteral("Aditdupl.DB"), &erro)
        && Executa(base, QStringLiteral("UPDATE Aditdupl SET %1 = ? WHERE Aditivo = ? AND Filial = ?").arg(campo),
                   {ok, codAditiv, filial}, &erro);
    if (!feito)
        Dialogo().erro(erro);
    return feito;
}

// Commits when ok is true and rolls back otherwise. A failed commit turns the result false, and
// every false result shows erro.
bool ConcluiOperacao(GuardaOperacao& operacao, bool ok, QString& erro)
{
    ok = operacao.conclui(ok, &erro);
    if (!ok)
        Dialogo().erro(erro);
    return ok;
}
