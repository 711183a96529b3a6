#include "titles/Duplicatas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kDuplicat = QStringLiteral("Duplicat.DB");
const QString kBaixas = QStringLiteral("BAIXADPL.DB");
const QString kHistoricos = QStringLiteral("HISTCC.DB");
const QString kEspelho = QStringLiteral("DUPLICA2.DB");

// Editions whose days late never go below 0.
bool ZeraDiasSempre(int edicao)
{
    return edicao == 10 || edicao == 78 || edicao == 121 || edicao == 126;
}
// Editions that keep an early payment negative but never an open title.
bool ZeraDiasEmAberto(int edicao)
{
    return ZeraDiasSempre(edicao) || edicao == 212 || edicao == 260;
}

QString sistemaDe(const ChaveDuplicata& t, const QString& sistema)
{
    if (!sistema.isEmpty())
        return sistema;
    if (!t.sistema.isEmpty())
        return t.sistema;
    return Sessao().SistemaAtual;
}

QSet<QString>& travasDoChamador()
{
    thread_local QSet<QString> s;
    return s;
}

// The lock of the title, asked about as EditaRegistro asks.
bool travaTitulo(BaseDados& base, const QString& chave)
{
    for (;;) {
        if (base.travaRegistro(QStringLiteral("duplicat"), chave))
            return true;
        if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                 QStringLiteral("Registro bloqueado")))
            return false;
    }
}

struct TituloLido {
    ChaveDuplicata chave;
    Dinheiro valor;
    QDate vencimento;
    qint64 dias = 0;
    Dinheiro saldoGravado;
    bool diasNulo = true;
    bool saldoNulo = true;
    QList<BaixaParaSaldo> baixas;
};

// What waits for the end of the recompute's own transaction: no dialog is open while it is.
struct Adiado {
    QStringList avisos;
    QList<ChaveDuplicata> travados;
    QString erro;
};

// Reads the titles (one, or all of a customer) with their settlements and histories and writes
// each balance back. Returns the count saved, -1 on a database failure. Without `adiado` (inside
// the caller's operation) it asks and tells at once.
int recalcula(BaseDados& base, int filial, int codClifor, const QString& sistema,
              const QString* duplicata, const QDate& dataEnt, Adiado* adiado)
{
    QString erro;
    auto falha = [&](const QString& texto) {
        if (adiado)
            adiado->erro = texto;
        else
            Dialogo().erro(texto);
        return -1;
    };
    if (!base.garanteDeclarada(kDuplicat, &erro) || !base.garanteDeclarada(kBaixas, &erro)
        || !base.garanteDeclarada(kHistoricos, &erro))
        return falha(erro);
    const bool umTitulo = duplicata != nullptr;
    QVariantList params{filial, sistema, codClifor};
    QString condTitulo = QStringLiteral("Filial = ? AND SISTEMA = ? AND Cod_Clifor = ?");
    QString condBaixa = QStringLiteral("b.Filial = ? AND b.SISTEMA = ? AND b.Cod_Clifor = ?");
    if (umTitulo) {
        condTitulo += QStringLiteral(" AND DUPLICATA = ? AND DATA_ENT = ?");
        condBaixa += QStringLiteral(" AND b.DUPLICATA = ? AND b.DATA_ENT = ?");
        params << *duplicata << dataEnt;
    }

    QList<TituloLido> titulos;
    QHash<QString, int> porChave;  // DUPLICATA + entry date -> index
    auto chaveLocal = [](const QString& dup, const QDate& ent) {
        return dup + QChar(0x1f) + ent.toString(Qt::ISODate);
    };
    // Both reads go forward only, with the same values.
    auto le = [&](QSqlQuery& q, const QString& sql) {
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant& v : params)
            q.addBindValue(v);
        return q.exec();
    };
    {
        QSqlQuery q(base.conexao());
        if (!le(q, QStringLiteral("SELECT DUPLICATA, DATA_ENT, VALOR, DATA_VEN, Dias, Saldo FROM Duplicat WHERE ")
                       + condTitulo + QStringLiteral(" ORDER BY DUPLICATA, DATA_ENT")))
            return falha(q.lastError().text());
        while (q.next()) {
            TituloLido t;
            t.chave = {filial, sistema, codClifor, q.value(0).toString(), Consulta::dataDe(q.value(1))};
            t.valor = Dinheiro::deVariant(q.value(2));
            t.vencimento = Consulta::dataDe(q.value(3));
            t.diasNulo = q.value(4).isNull();
            t.dias = q.value(4).isNull() ? 0 : qRound64(q.value(4).toDouble());
            t.saldoNulo = q.value(5).isNull();
            t.saldoGravado = Dinheiro::deVariant(q.value(5));
            porChave.insert(chaveLocal(t.chave.duplicata, t.chave.dataEnt), int(titulos.size()));
            titulos.append(t);
        }
    }
    if (titulos.isEmpty())
        return umTitulo ? 0 : 0;
    {
        QSqlQuery q(base.conexao());
        if (!le(q, QStringLiteral("SELECT b.DUPLICATA, b.DATA_ENT, b.VALOR, b.DATA_PAG, b.Cod_Histo, h.Cod_Histo, "
                                  "h.TIPO_HISTO FROM BAIXADPL b LEFT JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE ")
                       + condBaixa + QStringLiteral(" ORDER BY b.DUPLICATA, b.DATA_ENT, b.Num_Seq")))
            return falha(q.lastError().text());
        while (q.next()) {
            const int i = porChave.value(chaveLocal(q.value(0).toString(), Consulta::dataDe(q.value(1))), -1);
            if (i < 0)
                continue;
            BaixaParaSaldo b;
            b.valor = Dinheiro::deVariant(q.value(2));
            b.dataPag = Consulta::dataDe(q.value(3));
            b.codHisto = q.value(4).toInt();
            b.historicoExiste = !q.value(5).isNull();
            b.tipoHisto = q.value(6).toString();
            titulos[i].baixas.append(b);
        }
    }

    const int edicao = Sessao().EdicaoFilial;
    const QDate hoje = QDate::currentDate();
    QSqlQuery grava(base.conexao());
    grava.prepare(QStringLiteral("UPDATE Duplicat SET Saldo = ?, Dias = ? WHERE Filial = ? AND SISTEMA = ? "
                                 "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
    int gravados = 0;
    for (const TituloLido& t : titulos) {
        const QString trava = ChaveTravaDuplicata(t.chave);
        const bool propria = travasDoChamador().contains(trava) && base.possuiTrava(QStringLiteral("duplicat"), trava);
        if (propria) {
        } else if (adiado) {
            if (!base.travaRegistro(QStringLiteral("duplicat"), trava)) {
                adiado->travados << t.chave;
                continue;
            }
        } else if (!travaTitulo(base, trava)) {
            continue;
        }
        const SaldoCalculado r = CalculaSaldoDuplicata(t.valor, t.vencimento, t.dias, t.baixas, edicao, hoje,
                                                       adiado ? &adiado->avisos : nullptr);
        bool ok = true;
        // A title already holding these figures needs no write.
        if (t.saldoNulo || t.diasNulo || r.saldo != t.saldoGravado || r.dias != t.dias) {
            grava.bindValue(0, r.saldo.paraDouble());
            grava.bindValue(1, double(r.dias));
            grava.bindValue(2, filial);
            grava.bindValue(3, sistema);
            grava.bindValue(4, codClifor);
            grava.bindValue(5, t.chave.duplicata);
            grava.bindValue(6, t.chave.dataEnt);
            ok = grava.exec();
            if (!ok)
                erro = grava.lastError().text();
        }
        if (!propria)
            base.liberaRegistro(QStringLiteral("duplicat"), trava);
        if (!ok)
            return falha(erro);
        ++gravados;
    }
    return gravados;
}

// One transaction of the recompute's own; its messages and lock questions come after the commit.
int recalculaTransacao(BaseDados& base, int filial, int codClifor, const QString& sistema,
                       const QString* duplicata, const QDate& dataEnt, Adiado* adiado)
{
    if (!base.iniciaOperacao(&adiado->erro))
        return -1;
    const int n = recalcula(base, filial, codClifor, sistema, duplicata, dataEnt, adiado);
    if (n < 0) {
        base.desfazOperacao();
        return -1;
    }
    if (!base.confirmaOperacao(&adiado->erro))
        return -1;
    return n;
}

int recalculaEmOperacao(BaseDados& base, int filial, int codClifor, const QString& sistema,
                        const QString* duplicata, const QDate& dataEnt)
{
    if (!base.aberta())
        return -1;
    if (base.emOperacao())
        return recalcula(base, filial, codClifor, sistema, duplicata, dataEnt, nullptr);
    Adiado a;
    int n = recalculaTransacao(base, filial, codClifor, sistema, duplicata, dataEnt, &a);
    for (const QString& aviso : std::as_const(a.avisos))
        Dialogo().mensagem(aviso);
    if (n < 0) {
        Dialogo().erro(a.erro);
        return -1;
    }
    // A title another desk holds: asked as EditaRegistro asks, then tried again on its own.
    for (const ChaveDuplicata& k : std::as_const(a.travados)) {
        for (;;) {
            if (!Dialogo().okCancela(QStringLiteral("Existe outro usuário alterando este registro"),
                                     QStringLiteral("Registro bloqueado")))
                break;
            Adiado de;
            const int m = recalculaTransacao(base, k.filial, k.codClifor, sistema, &k.duplicata, k.dataEnt, &de);
            for (const QString& aviso : std::as_const(de.avisos))
                Dialogo().mensagem(aviso);
            if (m < 0) {
                Dialogo().erro(de.erro);
                return -1;
            }
            if (de.travados.isEmpty()) {
                n += m;
                break;
            }
        }
    }
    return n;
}

}  // namespace

SaldoCalculado CalculaSaldoDuplicata(Dinheiro valor, const QDate& vencimento, qint64 diasAtuais,
                                     const QList<BaixaParaSaldo>& baixas, int edicao, const QDate& hoje,
                                     QStringList* avisos)
{
    SaldoCalculado r;
    r.saldo = valor;
    r.dias = diasAtuais;
    for (const BaixaParaSaldo& b : baixas) {
        if (!b.historicoExiste) {
            const QString aviso = QStringLiteral("Histórico não cadastrado: ") + QString::number(b.codHisto);
            if (avisos)
                *avisos << aviso;
            else
                Dialogo().mensagem(aviso);
            continue;
        }
        if (b.tipoHisto != QLatin1String("1"))
            continue;
        r.saldo -= b.valor;
        if (vencimento.isValid() && b.dataPag.isValid()) {
            r.dias = vencimento.daysTo(b.dataPag);
            if (r.dias < 0 && ZeraDiasSempre(edicao))
                r.dias = 0;
        }
    }
    if (!r.saldo.zero() && vencimento.isValid()) {
        r.dias = vencimento.daysTo(hoje);
        if (r.dias < 0 && ZeraDiasEmAberto(edicao))
            r.dias = 0;
    }
    return r;
}

TravaDoChamador::TravaDoChamador(const ChaveDuplicata& t) : m_chave(ChaveTravaDuplicata(t))
{
    travasDoChamador().insert(m_chave);
}

TravaDoChamador::~TravaDoChamador() { travasDoChamador().remove(m_chave); }

bool RecalculaSaldoDuplicata(const ChaveDuplicata& t, BaseDados* base, const QString& sistema)
{
    BaseDados& b = base ? *base : BaseDados::Norvel();
    return recalculaEmOperacao(b, t.filial, t.codClifor, sistemaDe(t, sistema), &t.duplicata, t.dataEnt) == 1;
}

int RecalculaSaldoCliente(int filial, int codClifor, BaseDados* base, const QString& sistema)
{
    BaseDados& b = base ? *base : BaseDados::Norvel();
    const QString s = sistema.isEmpty() ? Sessao().SistemaAtual : sistema;
    return recalculaEmOperacao(b, filial, codClifor, s, nullptr, QDate());
}

int ProximaSequenciaBaixa(BaseDados& base, const ChaveDuplicata& t, QString* erro)
{
    if (!base.garanteDeclarada(kDuplicat, erro) || !base.garanteDeclarada(kBaixas, erro))
        return 0;
    const QVariantList chave = t.valores();
    if (base.tipo() == TipoBase::PostgreSQL && base.emOperacao()) {
        // Serialises the desks adding a settlement to this title until the operation ends.
        QSqlQuery q(base.conexao());
        q.prepare(QStringLiteral("SELECT 1 FROM Duplicat WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                                 "AND DUPLICATA = ? AND DATA_ENT = ? FOR UPDATE"));
        for (const QVariant& v : chave)
            q.addBindValue(v);
        if (!q.exec()) {
            DefineErro(erro, q.lastError().text());
            return 0;
        }
    }
    QSqlQuery q(base.conexao());
    q.prepare(QStringLiteral("SELECT MAX(Num_Seq) FROM BAIXADPL WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                             "AND DUPLICATA = ? AND DATA_ENT = ?"));
    for (const QVariant& v : chave)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        DefineErro(erro, q.lastError().text());
        return 0;
    }
    return q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

namespace {
QVariantList chaveEspelho(const ChaveDuplicata& t, const QDate& vencimento)
{
    return {t.filial, t.sistema, vencimento, t.duplicata, t.codClifor, t.dataEnt};
}

// The mirror row of the title under this due date, if any.
bool abreEspelho(Tabela& espelho, const QVariantList& chave, QString* erro)
{
    espelho.defineFaixa(chave, chave);
    return espelho.abre(erro);
}
}  // namespace

bool GravaChaveDois(BaseDados& base, const ChaveDuplicata& t, const QDate& vencimento, QString* erro)
{
    if (!vencimento.isValid())
        return true;
    Tabela espelho(base, kEspelho);
    const QVariantList chave = chaveEspelho(t, vencimento);
    if (!abreEspelho(espelho, chave, erro))
        return false;
    if (!espelho.vazia())
        return true;
    espelho.insere();
    const QStringList campos = espelho.declaracao().chave;
    for (int i = 0; i < campos.size(); ++i)
        espelho.defineValor(campos.at(i), chave.at(i));
    if (espelho.grava(erro))
        return true;
    espelho.cancela();
    // Another desk wrote the same row meanwhile: it is there, which is all that is asked.
    return espelho.ultimoErroChaveDuplicada();
}

bool ExcluiChaveDois(BaseDados& base, const ChaveDuplicata& t, const QDate& vencimento, QString* erro)
{
    if (!vencimento.isValid())
        return true;
    Tabela espelho(base, kEspelho);
    if (!abreEspelho(espelho, chaveEspelho(t, vencimento), erro))
        return false;
    return espelho.vazia() || espelho.exclui(erro);
}

ChaveDuplicata ChaveDoTitulo(const Tabela& titulos)
{
    return {int(titulos.inteiro(QStringLiteral("Filial"))), titulos.texto(QStringLiteral("SISTEMA")),
            int(titulos.inteiro(QStringLiteral("Cod_Clifor"))), titulos.texto(QStringLiteral("DUPLICATA")),
            titulos.data(QStringLiteral("DATA_ENT"))};
}

bool GravaChaveDois(const Tabela& titulos, QString* erro)
{
    return GravaChaveDois(titulos.base(), ChaveDoTitulo(titulos), titulos.data(QStringLiteral("DATA_VEN")), erro);
}

bool ExcluiChaveDois(const Tabela& titulos, QString* erro)
{
    return ExcluiChaveDois(titulos.base(), ChaveDoTitulo(titulos), titulos.data(QStringLiteral("DATA_VEN")), erro);
}

QString ChaveTravaDuplicata(const ChaveDuplicata& t)
{
    // As a Duplicat cursor writes its key: the key fields as the database holds them.
    return QStringList{QString::number(t.filial), t.sistema, QString::number(t.codClifor), t.duplicata,
                       t.dataEnt.toString(Qt::ISODate)}
        .join(QChar(0x1f));
}
