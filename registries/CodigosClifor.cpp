/*
 * Keeps the per-branch code ranges of LIMITCOD.DB. It reads a branch's row into LimitesCodigo,
 * finds the class whose range holds a code, and moves each class counter UltCod_<suffix>. Column
 * names are built from the class suffix, so every loop over classes 1..6 touches the same three
 * columns per class. Raising a counter after a save, giving one back after a cancel and reserving
 * the next free code each run inside one EscritaCurta that commits at its end, while reading or
 * proposing a code writes nothing. Setup helpers build, check and insert a new branch's row, and a
 * repair renumbers a first row left at branch 0.
 */
#include "registries/CodigosClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"
#include "registries/EdicoesCadastros.h"

namespace {

// Declared name of the ranges table; sql() turns it into the name used inside the SQL text, and
// garanteDeclarada is given this same constant.
const QString TabelaLimites = QStringLiteral("LIMITCOD.DB");

QString sql() { return NomeTabelaSql(Declaracao(TabelaLimites)->nome); }

// Classes run 1..6 with no gaps, so a bounds test is enough; ClasseNenhuma (0) is refused.
bool classeValida(int classe) { return classe >= 1 && classe <= QuantidadeClassesCodigo; }

// Runs an UPDATE and tells how many rows it changed (-1 on error).
int atualiza(BaseDados& base, const QString& comando, const QVariantList& valores, QString* erro)
{
    Consulta c(base, comando, valores);
    if (!c.executa(erro))
        return -1;
    // Callers here only compare the count with -1, so an UPDATE that matches no row, such as a
    // code in no range, is not an error.
    return c.linhasAfetadas();
}

bool existeCliente(BaseDados& base, int filial, int codigo, bool* existe, QString* erro)
{
    const QString clifor = QStringLiteral("Clifor.DB");
    if (!base.garanteDeclarada(clifor, erro))
        return false;
    // Counts instead of fetching a row, so the answer is a plain yes or no whatever the other
    // columns hold.
    Consulta c(base, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Filial = ? AND Cod_Clifor = ?").arg(NomeTabelaSql(clifor)),
               {filial, codigo});
    if (!c.executa(erro) || !c.proximo()) {
        // A failed query leaves *existe untouched, and the query's own error is copied only when
        // the caller's string is still empty.
        if (erro && erro->isEmpty())
            *erro = c.erro();
        return false;
    }
    *existe = c.valor(0).toLongLong() > 0;
    return true;
}

} // namespace

QString SufixoClasseCodigo(int classe)
{
    // The suffix is appended to Cod_Ini, Cod_Fim and UltCod_ to form the column names; an unknown
    // class gives an empty suffix, and callers in this file pass only 1..6.
    switch (classe) {
    case ClasseClientes: return QStringLiteral("Cli");
    case ClasseVendedores: return QStringLiteral("Ven");
    case ClasseFornecedores: return QStringLiteral("For");
    case ClasseTransportadoras: return QStringLiteral("Tra");
    case ClasseBancos: return QStringLiteral("Ban");
    case ClasseDiversos: return QStringLiteral("Div");
    default: return {};
    }
}

QString RotuloClasseCodigo(int classe, int edicao)
{
    // The three edition tests are taken once; where more than one holds, the order of the ifs
    // decides, e.g. class 6 gives "Clientes à Vista" before any other label.
    const bool vistorias = EdicaoRotulosVistorias(edicao);
    const bool volbren = EdicaoRotulosVolbren(edicao);
    const bool lojas = EdicaoRotulosLojas(edicao);
    switch (classe) {
    case ClasseClientes: return QStringLiteral("Clientes");
    case ClasseVendedores: return vistorias ? QStringLiteral("Vistoriadores") : QStringLiteral("Vendedores");
    case ClasseFornecedores: return QStringLiteral("Fornecedores");
    case ClasseTransportadoras: return QStringLiteral("Transportadoras");
    case ClasseBancos:
        if (vistorias)
            return QStringLiteral("Seguradoras");
        if (volbren)
            return QStringLiteral("Agências Publicidade");
        return QStringLiteral("Bancos");
    case ClasseDiversos:
        if (lojas)
            return QStringLiteral("Clientes à Vista");
        if (vistorias)
            return QStringLiteral("Corretoras");
        if (volbren)
            return QStringLiteral("Clientes Atacado");
        return QStringLiteral("Credores Diversos");
    default: return {};
    }
}

bool ClasseDiversosEhCliente(int edicao)
{
    return EdicaoDiversosSaoClientes(edicao);
}

QString FormataCodigoLimite(int valor) { return QString::asprintf("%6d", valor); }

BaseDados* BaseLimitesCodigo(QString* erro)
{
    const DadosSessao& s = Sessao();
    // The head office's folder is used only with one customer base, more than one company and a
    // store-zero folder set; left(3) keeps the drive, e.g. a folder starting "D:\" gives "D:\" +
    // DiretorioLojaZero + "\".
    if (s.EmpresaClienteUnico && s.QuantidadeEmpresas > 1 && !s.DiretorioLojaZero.isEmpty())
        return BaseDados::daPasta(s.DiretorioEmpresa.left(3) + s.DiretorioLojaZero + QLatin1Char('\\'), erro);
    return &BaseDados::Norvel();
}

bool LeLimitesCodigo(BaseDados& base, int filial, LimitesCodigo* limites, QString* erro)
{
    if (!base.garanteDeclarada(TabelaLimites, erro))
        return false;
    Consulta c(base, QStringLiteral("SELECT * FROM %1 WHERE Filial = ?").arg(sql()), {filial});
    if (!c.executa(erro))
        return false;
    // A branch without a row is an error rather than empty ranges, so PropoeCodigo and
    // ReservaProximoCodigoLivre give 0 for a branch never set up.
    if (!c.proximo()) {
        DefineErro(erro, QStringLiteral("Faixas de códigos da filial %1 não cadastradas.").arg(filial));
        return false;
    }
    LimitesCodigo l;
    l.filial = filial;
    // Class 1 reads Cod_IniCli, Cod_FimCli and UltCod_Cli, and so on per suffix; the row is built
    // locally and copied out only at the end, so *limites is untouched on failure.
    for (int classe = 1; classe <= QuantidadeClassesCodigo; ++classe) {
        const QString s = SufixoClasseCodigo(classe);
        FaixaCodigo& f = l.faixa(classe);
        f.inicio = static_cast<int>(c.inteiro(QStringLiteral("Cod_Ini") + s));
        f.fim = static_cast<int>(c.inteiro(QStringLiteral("Cod_Fim") + s));
        f.ultimo = static_cast<int>(c.inteiro(QStringLiteral("UltCod_") + s));
    }
    if (limites)
        *limites = l;
    return true;
}

int ClasseDoCodigo(const LimitesCodigo& limites, int codigo)
{
    int classe = ClasseNenhuma;
    // Every class is tested and the last match kept, so with overlapping ranges the highest class
    // number wins.
    for (int c = 1; c <= QuantidadeClassesCodigo; ++c)
        if (limites.faixa(c).contem(codigo))
            classe = c;
    return classe;
}

bool VerificaIntervaloCodigo(BaseDados& base, int filial, int codigo, QChar modo, int* classe)
{
    if (modo == QLatin1Char('G') && codigo == CodigoSemContador)
        return true;
    // Mode L only reads. *classe is cleared first, so a read failure leaves it at ClasseNenhuma,
    // and that failure is shown as the same out-of-range message, the read error being dropped.
    if (modo == QLatin1Char('L')) {
        if (classe)
            *classe = ClasseNenhuma;
        LimitesCodigo l;
        QString erro;
        const int achada = LeLimitesCodigo(base, filial, &l, &erro) ? ClasseDoCodigo(l, codigo) : ClasseNenhuma;
        if (classe)
            *classe = achada;
        if (achada != ClasseNenhuma)
            return true;
        Dialogo().mensagem(QStringLiteral("Codigo Fora Dos Intervalos Autorizado"));
        return false;
    }
    // Any mode other than L takes the raising path below.
    QString erro;
    if (!base.garanteDeclarada(TabelaLimites, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    EscritaCurta escrita(base, &erro);
    if (!escrita.ativa()) {
        Dialogo().erro(erro);
        return false;
    }
    // One UPDATE per class, guarded by the range and by a NULL or lower counter, so counters only
    // rise: with range 100000..899999 and UltCod_Cli 100049, code 100120 sets it to 100120, while
    // 100010 leaves it alone.
    for (int c = 1; c <= QuantidadeClassesCodigo; ++c) {
        const QString s = SufixoClasseCodigo(c);
        const QString comando = QStringLiteral("UPDATE %1 SET UltCod_%2 = ? WHERE Filial = ? AND Cod_Ini%2 <= ? "
                                               "AND Cod_Fim%2 >= ? AND (UltCod_%2 IS NULL OR UltCod_%2 < ?)")
                                    .arg(sql(), s);
        if (atualiza(base, comando, {codigo, filial, codigo, codigo, codigo}, &erro) < 0) {
            // A failed UPDATE rolls back the counters already raised earlier in this loop before
            // the error is shown.
            escrita.desfaz();
            Dialogo().erro(erro);
            return false;
        }
    }
    if (!escrita.confirma(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

int PropoeCodigo(BaseDados& base, int filial, int classe, QString* erro)
{
    if (!classeValida(classe))
        return 0;
    LimitesCodigo l;
    if (!LeLimitesCodigo(base, filial, &l, erro))
        return 0;
    // Only reads, so two workstations can be proposed the same code; ReservaProximoCodigoLivre is
    // the call that takes one.
    return l.faixa(classe).ultimo + 1;
}

bool DevolveCodigo(BaseDados& base, int filial, int codigo, QString* erro)
{
    // Zero, negative codes and CodigoSemContador never raised a counter, so there is nothing to
    // give back and no transaction is opened.
    if (codigo <= 0 || codigo == CodigoSemContador)
        return true;
    if (!base.garanteDeclarada(TabelaLimites, erro))
        return false;
    EscritaCurta escrita(base, erro);
    if (!escrita.ativa())
        return false;
    // The UltCod = code condition lowers a counter only while this code is still its last:
    // UltCod_Cli 100120 and code 100120 give 100119, but a counter already raised to 100121 stays.
    for (int c = 1; c <= QuantidadeClassesCodigo; ++c) {
        const QString s = SufixoClasseCodigo(c);
        const QString comando = QStringLiteral("UPDATE %1 SET UltCod_%2 = UltCod_%2 - 1 WHERE Filial = ? "
                                               "AND UltCod_%2 = ? AND Cod_Ini%2 <= ? AND Cod_Fim%2 >= ?")
                                    .arg(sql(), s);
        if (atualiza(base, comando, {filial, codigo, codigo, codigo}, erro) < 0)
            return false;
    }
    return escrita.confirma(erro);
}

int ReservaProximoCodigoLivre(BaseDados& base, int filial, int classe, QString* erro, BaseDados* baseClifor)
{
    if (!classeValida(classe)) {
        DefineErro(erro, QStringLiteral("Classe de código inválida: %1").arg(classe));
        return 0;
    }
    // Clifor.DB may sit in another database than LIMITCOD.DB; the EscritaCurta below is opened on
    // `base` alone.
    BaseDados& clientes = baseClifor ? *baseClifor : base;
    const QString s = SufixoClasseCodigo(classe);
    if (!base.garanteDeclarada(TabelaLimites, erro))
        return 0;
    EscritaCurta escrita(base, erro);
    if (!escrita.ativa())
        return 0;
    // Takes the row first, so another workstation waits here until this one has committed.
    if (atualiza(base, QStringLiteral("UPDATE %1 SET UltCod_%2 = UltCod_%2 WHERE Filial = ?").arg(sql(), s), {filial}, erro) < 0)
        return 0;
    // Read after the row is taken, so the counter seen here already includes any code another
    // workstation committed before.
    LimitesCodigo l;
    if (!LeLimitesCodigo(base, filial, &l, erro))
        return 0;
    const FaixaCodigo f = l.faixa(classe);
    // Starts past the last code but never below the range's first: inicio 100000, ultimo 100049
    // start the search at 100050, and with 100050 and 100051 in Clifor.DB, 100052 is taken. 64-bit
    // arithmetic keeps ultimo + 1 from overflowing.
    qint64 codigo = qMax<qint64>(qint64(f.ultimo) + 1, f.inicio);
    for (; codigo <= f.fim; ++codigo) {
        bool existe = false;
        if (!existeCliente(clientes, filial, static_cast<int>(codigo), &existe, erro))
            return 0;
        if (!existe)
            break;
    }
    // Past fim means every code from the start up to fim is in use; codigo <= 0 covers a range
    // starting at zero or below. The only write so far set the counter to itself.
    if (codigo > f.fim || codigo <= 0) {
        DefineErro(erro, QStringLiteral("Não há mais códigos livres no intervalo de %1 (%2 a %3).")
                             .arg(RotuloClasseCodigo(classe, Sessao().EdicaoFilial))
                             .arg(f.inicio)
                             .arg(f.fim));
        return 0;
    }
    // The counter jumps straight to the chosen code, so codes skipped as already used are not
    // proposed again.
    if (atualiza(base, QStringLiteral("UPDATE %1 SET UltCod_%2 = ? WHERE Filial = ?").arg(sql(), s),
                 {static_cast<int>(codigo), filial}, erro) < 0)
        return 0;
    if (!escrita.confirma(erro))
        return 0;
    return static_cast<int>(codigo);
}

LimitesCodigo FaixasIniciaisCodigo(int filial)
{
    LimitesCodigo l;
    l.filial = filial;
    l.faixa(ClasseVendedores) = {1, 999};
    l.faixa(ClasseBancos) = {1000, 1999};
    l.faixa(ClasseTransportadoras) = {2000, 4999};
    l.faixa(ClasseDiversos) = {5000, 9999};
    l.faixa(ClasseFornecedores) = {10000, 29999};
    l.faixa(ClasseClientes) = {100000, 899999};
    // Each counter starts one below its range, so the first PropoeCodigo gives the range's first
    // code, e.g. 100000 for customers.
    for (FaixaCodigo& f : l.faixas)
        f.ultimo = f.inicio - 1;
    return l;
}

bool LeFaixaCodigo(const QString& texto, FaixaCodigo* faixa)
{
    // Splitting on "-" refuses a negative bound or a second dash: "-5-10" splits into three parts;
    // "10 - 20" passes since each part is trimmed.
    const QStringList p = texto.trimmed().split(QLatin1Char('-'));
    if (p.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    const int inicio = p[0].trimmed().toInt(&ok1), fim = p[1].trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return false;
    faixa->inicio = inicio;
    faixa->fim = fim;
    // Bounds are not ordered or limited here; ConfereFaixasIniciais checks that.
    faixa->ultimo = inicio - 1;
    return true;
}

bool ConfereFaixasIniciais(const LimitesCodigo& limites, QString* erro)
{
    auto nome = [](int c) { return RotuloClasseCodigo(c, 0); };
    for (int c = 1; c <= QuantidadeClassesCodigo; ++c) {
        const FaixaCodigo& f = limites.faixa(c);
        const QString faixa = QStringLiteral("%1 (%2 a %3)").arg(nome(c)).arg(f.inicio).arg(f.fim);
        // Refuses e.g. 0..999, 500..100 or an end above CodigoMaximo; checking stops at the first
        // bad range.
        if (f.inicio < 1 || f.fim < f.inicio || f.fim > CodigoMaximo) {
            DefineErro(erro, QStringLiteral("Faixa de %1 inválida: os códigos vão de 1 a %2, o início antes do fim.")
                                 .arg(faixa).arg(CodigoMaximo));
            return false;
        }
        if (f.contem(CodigoSemContador)) {
            DefineErro(erro, QStringLiteral("A faixa de %1 contém o código %2, que não avança o contador: "
                                            "o próximo código proposto pararia nele.")
                                 .arg(faixa).arg(CodigoSemContador));
            return false;
        }
        // Each range is compared only with the lower-numbered ones, covering every pair once; two
        // overlap when each starts no later than the other ends, e.g. 1..999 and 500..1500.
        for (int o = 1; o < c; ++o) {
            const FaixaCodigo& g = limites.faixa(o);
            if (f.inicio <= g.fim && g.inicio <= f.fim) {
                DefineErro(erro, QStringLiteral("As faixas de %1 e de %2 (%3 a %4) se sobrepõem.")
                                     .arg(faixa, nome(o)).arg(g.inicio).arg(g.fim));
                return false;
            }
        }
    }
    return true;
}

bool IncluiLimitesCodigo(BaseDados& base, const LimitesCodigo& limites, QString* erro)
{
    Tabela t(base, TabelaLimites);
    if (!t.abre(erro))
        return false;
    t.insere();
    t.defineValor(QStringLiteral("Filial"), limites.filial);
    for (int c = 1; c <= QuantidadeClassesCodigo; ++c) {
        const QString s = SufixoClasseCodigo(c);
        const FaixaCodigo& f = limites.faixa(c);
        t.defineValor(QStringLiteral("Cod_Ini") + s, f.inicio);
        t.defineValor(QStringLiteral("Cod_Fim") + s, f.fim);
        t.defineValor(QStringLiteral("UltCod_") + s, f.ultimo);
    }
    // The seventh range, which no class uses.
    for (const char* campo : {"Cod_IniOut", "Cod_FimOut", "UltCod_Out"})
        t.defineValor(QString::fromLatin1(campo), 0);
    // The ranges are written as given, without the checks of ConfereFaixasIniciais.
    return t.grava(erro);
}

void ReparaFilialLimitesCodigo(BaseDados& base)
{
    Tabela t(base, TabelaLimites);
    if (!t.abre())
        return;
    t.primeiro();
    // Only the first row in table order is examined; an empty table or a first row already
    // numbered is left as is.
    if (t.fim() || t.inteiro(QStringLiteral("Filial")) != 0)
        return;
    if (t.edita()) {
        t.defineValor(QStringLiteral("Filial"), 1);
        // A failed save is cancelled so the table does not stay in edit.
        if (!t.grava())
            t.cancela();
    }
}
