/*
 * Builds the payables remittance file for an account of bank 341 (CNAB 240) or 409.
 * RemessaPagar::prepara validates the parameters and reads the account and branch, confirmaArquivo
 * keeps the chosen path, and executa then locks the account and selects the titles due in the
 * range with their paid-off totals. It filters and refuses what the layouts cannot carry, locks
 * the titles and has an EscritorPagar (RemPagItau or RemPagUnibanco) write a header, one detail
 * per title and a trailer. The lines reach the file through GravaArquivoComOperacao, together with
 * a step that numbers the remittance and stamps the sent titles.
 */
#include "collection/payables/RemessaPagar.h"

#include "core/Etapas.h"
#include "collection/boleto/NossoNumero.h"
#include "collection/remittance/BaixaRemessa.h"
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemessaCobranca.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Empty or non-numeric text gives no value; executa dereferences the result, so the four range
// fields must hold integers by then.
std::optional<qint64> leInteiro(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The field's text preceded by zeros and cut to its last n characters.
QString ultimos(const QString& t, int n) { return t.trimmed().rightJustified(n, QLatin1Char('0')).right(n); }
// Numbers take the same path: e.g. ultimos(42, 6) is "000042" and ultimos(1234567, 4) is "4567".
QString ultimos(qint64 v, int n) { return ultimos(QString::number(v), n); }
// An empty movement code means "01"; otherwise it is "0" plus its first character, e.g. "5" gives
// "05".
QString movimento(const QString& m) { return m.trimmed().isEmpty() ? QStringLiteral("01") : QStringLiteral("0") + m.trimmed().left(1); }
// Module-10 check digit of a field, or "0" when Modulo10 gives nothing.
QString dv(const QString& texto)
{
    const QString d = Modulo10(texto);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

}  // namespace

// Always 25 characters: "*", the title number cut or padded to 10, the supplier's last 6 digits,
// and the entry date as yyyyMMdd or eight zeros; e.g. ("A12", 42, no date) gives "*A12" + 7 blanks
// + "000042" + "00000000".
QString UsoDaEmpresaPagar(const QString& duplicata, qint64 fornecedor, const QDate& entrada)
{
    return QStringLiteral("*") + duplicata.left(10).leftJustified(10) + ultimos(fornecedor, 6)
           + (entrada.isValid() ? entrada.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"));
}

// Rearranges the 47-digit typed line into bar-code order: bank and currency (0–3), due factor and
// value (33–46), then the three fields without their check digits (4–8, 10–19, 21–30). These 43
// digits go to DVCodigoBarras, and the result's fifth character is checked as the general digit.
QString CodigoBarrasDaLinha(const QString& l)
{
    return DVCodigoBarras(l.mid(0, 4) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10));
}

QString LinhaDigitavelValida(const QString& texto, QString* erro)
{
    QString l = texto;
    l.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    // Dots and blanks are removed first, so the usual grouped form is accepted; what remains must
    // be exactly 47 ASCII digits.
    bool digitos = l.size() == 47;
    for (QChar c : l)
        digitos = digitos && c.isDigit() && c.unicode() < 128;
    const auto recusa = [&](const QString& porque) {
        DefineErro(erro, QStringLiteral("Linha digitável inválida \"%1\": %2.").arg(texto.trimmed(), porque));
        return QString();
    };
    if (!digitos)
        return recusa(QStringLiteral("não tem 47 dígitos"));
    // The fields at 0–8, 10–19 and 21–30 must match their check digits at 9, 20 and 31.
    if (dv(l.mid(0, 9)) != l.mid(9, 1) || dv(l.mid(10, 10)) != l.mid(20, 1) || dv(l.mid(21, 10)) != l.mid(31, 1))
        return recusa(QStringLiteral("dígito de um campo não confere"));
    if (CodigoBarrasDaLinha(l).mid(4, 1) != l.mid(32, 1))
        return recusa(QStringLiteral("dígito geral não confere"));
    // Returns the cleaned digits, which executa stores in place of the typed text; any refusal
    // returns an empty string with erro set.
    return l;
}

// Out of range it stays so: the detail's field refuses it (LinhaFixa::valor).
Dinheiro EscritorPagar::escrito(Dinheiro v) { return v.foraDoLimite() ? v : Dinheiro::deCentavos(CentavosArquivo(v)); }

// ---- Unibanco (409)

QString NumeroControleUnibanco(quint64 base, qint64 centavos)
{
    // Each step is reduced below 10^18, so the ×5 stays under 5×10^18, inside quint64, and the
    // result fits 18 digits; e.g. base 1000 and 250 cents give 6250, written "000000000000006250".
    constexpr quint64 limite = 1000000000000000000ULL;
    const quint64 v = ((base % limite + quint64(centavos)) % limite) * 5 % limite;
    return QString::number(v).rightJustified(18, QLatin1Char('0'));
}

QString RemPagUnibanco::GravaHeaderRemPagUnibanco()
{
    // The header restarts the sequence and the total, so it must be written before any detail; it
    // is record 1 itself.
    m_sequencia = 1;
    m_total = Dinheiro();
    LinhaFixa l;
    l.constante(QStringLiteral("01REMESSA08CONTAS A PAGAR")).constante(ultimos(m_conta.agencia, 4))
        .constante(ultimos(m_conta.bcoConta, 7)).texto(m_filial.nome, 30).constante(QStringLiteral("409UNIBANCO       "))
        .constante(DataDDMMAA(m_gravacao)).brancos(224).constante(QStringLiteral("000001"));
    return l.linha();
}

QString RemPagUnibanco::GravaDetalheRemPagUnibanco(const TituloPagar& t)
{
    // Each detail takes the next sequence number and adds its written, file-rounded amount to the
    // trailer's total.
    ++m_sequencia;
    m_total += escrito(t.liquido);
    const QString empresa = ultimos(m_conta.agencia, 4) + ultimos(m_conta.bcoConta, 7);
    const QString vencimento = DataDDMMAA(t.dataVen);
    const QString registro = ultimos(t.numRegist, 11);
    // Out of range the amount's field refuses the record: no control number is built.
    const qint64 cents = t.liquido.foraDoLimite() ? 0 : CentavosArquivo(t.liquido);
    LinhaFixa l;
    // Type 1 writes the favoured agency and account at bank 0409; the control number's base is
    // "0409" + 4-digit agency + 10-digit account, 18 digits read as one number. Near the end it
    // writes the account's 10th character, or a blank when the account is shorter.
    if (t.tipoCobranca == QLatin1String("1")) {
        const QString agFav = t.agFav.trimmed().left(4).rightJustified(4, QLatin1Char('0'));
        const QString contaFav = ultimos(t.contaFav, 10);
        const QString conta = t.contaFav.trimmed();
        l.constante(QStringLiteral("2")).constante(empresa).brancos(20).constante(QStringLiteral("0409")).constante(agFav)
            .constante(contaFav).constante(QStringLiteral("4050")).valor(t.liquido, 13).zeros(15)
            .constante(DataDDMMAA(m_hoje)).constante(vencimento).texto(UsoDaEmpresaPagar(t.chave.duplicata, t.chave.codClifor, t.chave.dataEnt), 25)
            .brancos(100).zeros(15).constante(QStringLiteral("1477445")).constante(vencimento).constante(registro)
            .constante(movimento(t.tipoMovimento)).brancos(2)
            .constante(NumeroControleUnibanco((QStringLiteral("0409") + agFav + contaFav).toULongLong(), cents))
            .constante(registro).brancos(22).constante(conta.size() >= 10 ? conta.mid(9, 1) : QStringLiteral(" "))
            .constante(ultimos(m_sequencia, 6)).brancos(15);
    } else if (t.tipoCobranca == QLatin1String("2")) {
        // Type 2 repeats the company's agency and account three times and has no control number.
        l.constante(QStringLiteral("1")).constante(empresa).constante(empresa).constante(empresa).constante(QStringLiteral("01"))
            .brancos(7).texto(UsoDaEmpresaPagar(t.chave.duplicata, t.chave.codClifor, t.chave.dataEnt), 25)
            .constante(QStringLiteral("14")).constante(movimento(t.tipoMovimento)).constante(registro).constante(vencimento)
            .valor(t.liquido, 13).zeros(39).valor(t.liquido, 13).zeros(13).brancos(147)
            .constante(ultimos(m_sequencia, 6));
    } else {
        // Any other type writes the favoured bank, the supplier's CGC and name, the typed line and
        // the bank's use field; the control number's base is the bank number followed by 14 zeros.
        const QString bancoFav = ultimos(t.numeroBancoFav, 4);
        l.constante(QStringLiteral("2")).constante(empresa).brancos(20).constante(bancoFav).brancos(14).constante(QStringLiteral("4059"))
            .valor(t.liquido, 13).constante(ultimos(t.cgcFornecedor, 15)).constante(DataDDMMAA(m_hoje))
            .constante(vencimento).texto(t.nomeFornecedor, 30).texto(t.linhaDigitavel, 47).brancos(5)
            .constante(t.usoDoBanco.trimmed().left(20).rightJustified(20)).texto(t.nossoNumeroFav, 20).constante(QStringLiteral("000"))
            .constante(QStringLiteral("*")).texto(t.chave.duplicata, 10).constante(ultimos(t.chave.codClifor, 4))
            .constante(QStringLiteral("14")).brancos(5).constante(vencimento).constante(registro)
            .constante(movimento(t.tipoMovimento)).brancos(2)
            .constante(NumeroControleUnibanco((bancoFav + QString(14, QLatin1Char('0'))).toULongLong(), cents)).brancos(34)
            .constante(ultimos(m_sequencia, 6));
    }
    return l.linha();
}

QString RemPagUnibanco::GravaTrailerRemPagUnibanco()
{
    // seq is the trailer's own number, and seq - 2 leaves out the header and trailer; e.g. 3
    // details leave the sequence at 4, so seq is 5 and the count written is 3.
    const int seq = m_sequencia + 1;
    LinhaFixa l;
    l.constante(QStringLiteral("9")).constante(ultimos(seq - 2, 6)).valor(m_total, 13).constante(ultimos(seq, 6))
        .zeros(288).constante(ultimos(seq, 6));
    return l.linha();
}

// ---- Itau CNAB 240 (341)

QString RemPagItau::comum(int)
{
    // Company block shared by the file header and every batch header: the branch's CGC digits,
    // agency, account and its check digit, and the branch name.
    LinhaFixa l;
    l.constante(QStringLiteral("2")).texto(SoDigitosArquivo(m_filial.cgc), 14).brancos(20).constante(ultimos(m_conta.agencia, 5))
        .brancos(1).constante(ultimos(m_conta.bcoConta, 12)).brancos(1).texto(m_conta.dvAgCc, 1).texto(m_filial.nome, 30);
    return l.linha();
}

QString RemPagItau::GravaHeaderArquivoRemPagItau()
{
    // The file header counts as the first record and starts the file total.
    m_total = Dinheiro();
    m_registrosArquivo = 1;
    LinhaFixa l;
    l.constante(QStringLiteral("34100000")).brancos(6).constante(QStringLiteral("080")).constante(comum(0)).texto(m_conta.nome, 30)
        .brancos(10).constante(QStringLiteral("1")).constante(m_agora.toString(QStringLiteral("ddMMyyyyHHmmss"))).zeros(14).brancos(69);
    return l.linha();
}

QString RemPagItau::GravaHeaderLoteRemPagItau(const QString& tipo)
{
    LinhaFixa l;
    // Writes "31" for type 3 batches and "30" for the others.
    l.constante(QStringLiteral("341")).constante(ultimos(m_lote, 4)).constante(QStringLiteral("1C20"))
        .constante(tipo == QLatin1String("3") ? QStringLiteral("31") : QStringLiteral("30")).constante(QStringLiteral("030 "))
        .constante(comum(1)).brancos(40).texto(m_filial.endereco, 30).constante(ultimos(m_filial.numero, 5))
        .texto(m_filial.complemento, 15).texto(m_filial.cidade, 20).texto(m_filial.cep, 8).texto(m_filial.estado, 2).brancos(18);
    return l.linha();
}

QStringList RemPagItau::GravaSegmentoJRemPagItau(const TituloPagar& t)
{
    QStringList saida;
    const QString& tipo = t.tipoCobranca;
    // A new batch opens when the type changes to 1 or 3, or to 2 unless the open batch is type 1,
    // so type 2 titles that follow type 1 ones join that batch. executa's query orders by
    // Tipo_Cobranca, so each type arrives grouped.
    if (tipo != m_tipoAtual) {
        const bool novo = tipo == QLatin1String("1") || tipo == QLatin1String("3")
                          || (tipo == QLatin1String("2") && m_tipoAtual != QLatin1String("1"));
        if (novo) {
            // Above zero, or out of range: its trailer refuses it then.
            const Dinheiro::Sinal sinal = m_totalLote.sinal();
            if (m_loteAberto && (sinal == Dinheiro::Sinal::Positivo || sinal == Dinheiro::Sinal::ForaDoLimite))
                saida << GravaTrailerLoteRemPagItau();
            // m_totalLote keeps the raw amounts for the sign test above, while m_escritoLote keeps
            // the rounded ones the trailer writes.
            m_totalLote = Dinheiro();
            m_escritoLote = Dinheiro();
            m_registrosLote = 0;
            ++m_lote;
            saida << GravaHeaderLoteRemPagItau(tipo);
            m_loteAberto = true;
            m_tipoAtual = tipo;
        }
    }
    // Record numbers within a batch start at 1 for its first J segment.
    ++m_registrosLote;
    ++m_registrosArquivo;
    m_totalLote += t.liquido;
    m_escritoLote += escrito(t.liquido);
    m_total += escrito(t.liquido);
    const QString vencimento = DataDDMMAAAA(t.dataVen);
    LinhaFixa l;
    // The 44-character bar code is rebuilt from the typed line, which executa has already
    // validated and cleaned.
    l.constante(QStringLiteral("341")).constante(ultimos(m_lote, 4)).constante(QStringLiteral("3")).constante(ultimos(m_registrosLote, 5))
        .constante(QStringLiteral("J000")).texto(CodigoBarrasDaLinha(t.linhaDigitavel), 44).texto(t.nomeFornecedor, 30)
        .constante(vencimento).valor(t.liquido, 15).zeros(30).constante(vencimento).valor(t.liquido, 15)
        .zeros(15).texto(t.chave.duplicata, 10).constante(ultimos(t.chave.codClifor, 6)).brancos(42);
    saida << l.linha();
    // Any closing trailer and new header come before the title's own segment, so the title's
    // record is the last of the list.
    return saida;
}

QString RemPagItau::GravaTrailerLoteRemPagItau()
{
    // Adds the batch header and this trailer to the file count; the batch count written is its
    // segments plus those two.
    m_registrosArquivo += 2;
    m_loteAberto = false;
    LinhaFixa l;
    l.constante(QStringLiteral("341")).constante(ultimos(m_lote, 4)).constante(QStringLiteral("5")).brancos(9)
        .constante(ultimos(m_registrosLote + 2, 6)).constante(QStringLiteral("000")).valor(m_escritoLote, 15).zeros(18).brancos(181);
    return l.linha();
}

QStringList RemPagItau::GravaTrailerArquivoRemPagItau()
{
    QStringList saida;
    // A batch still open is closed first, so callers need not close the last one.
    if (m_loteAberto)
        saida << GravaTrailerLoteRemPagItau();
    LinhaFixa l;
    // Writes the number of batches and the file's record count plus this trailer; e.g. one batch
    // of 3 segments gives 1 + 3 + 2 = 6 counted and 7 written.
    l.constante(QStringLiteral("34199999")).brancos(9).constante(ultimos(m_lote, 6)).constante(ultimos(m_registrosArquivo + 1, 6)).brancos(211);
    saida << l.linha();
    return saida;
}

// ---- the run

bool RemessaPagar::prepara(const ParametrosPagar& p)
{
    // Resets the result and keeps the parameters that executa reads later: order, name and code
    // ranges and document range.
    m_p = p;
    m_resultado = ResultadoPagar();
    // The three dates become m_gravacao, m_vctoIni and m_vctoFim; a refused date or range field
    // returns false here.
    if (!ValidaCamposRemessa({{p.dataGravacao, &m_gravacao, "Data Da Gravacao"},
                              {p.vencimentoInicial, &m_vctoIni, "Vencimento inicial"},
                              {p.vencimentoFinal, &m_vctoFim, "Vencimento Final"}},
                             {{p.docInicial, "Documento Inicial"}, {p.docFinal, "Documento Final"},
                              {p.codigoInicial, "Codigo Inicial"}, {p.codigoFinal, "Codigo Final"}}))
        return false;
    QString erro;
    if (!m_base->garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                                    QStringLiteral("BAIXADPL.DB"), QStringLiteral("HISTCC.DB"),
                                    QStringLiteral("Banco.DB"), QStringLiteral("Filial.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // An empty error means no account was found, so the user is asked to choose one.
    if (!LeContaBanco(*m_base, Sessao().CodigoFilial, p.codBanco, &m_conta, &erro)) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Escolha a conta.") : erro);
        return false;
    }
    const int numero = m_conta.numeroInteiro();
    // Only banks 341 and 409 have writers below; any other account is refused here.
    if (numero != 341 && numero != 409) {
        Dialogo().erro(QStringLiteral("Conta %1 (%2): não há leiaute de remessa de contas a pagar para o banco %3 (só 341 e 409).")
                           .arg(m_conta.codigo).arg(m_conta.abrev.trimmed(), m_conta.numero.trimmed()));
        return false;
    }
    Consulta f(*m_base, QStringLiteral("SELECT NOME, CGC, Fil_Endere, Fil_Numero, Fil_Comple, Fil_Cidade, Fil_Cep, Fil_Estado "
                                       "FROM Filial WHERE Filial = ?"),
               {Sessao().CodigoFilial});
    if (!f.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Without a branch row the defaults stay, and preparation still succeeds.
    m_filial = FilialPagar();
    if (f.proximo()) {
        m_filial.nome = f.valor(0).toString();
        m_filial.cgc = f.valor(1).toString();
        m_filial.endereco = f.valor(2).toString();
        m_filial.numero = f.valor(3).toLongLong();
        m_filial.complemento = f.valor(4).toString();
        m_filial.cidade = f.valor(5).toString();
        m_filial.cep = f.valor(6).toString().trimmed();
        m_filial.estado = f.valor(7).toString();
    }
    return true;
}

QString RemessaPagar::MontaNomeArquivoRemessa() const
{
    // Built from the account and gravação date that prepara read, so it is only meaningful after
    // prepara.
    return NomeArquivoBanco(ArquivoBanco::Pagar, m_conta.iniArqRem, m_conta.numero, m_gravacao, Sessao().CodigoFilialTexto);
}

bool RemessaPagar::confirmaArquivo(const QString& caminho)
{
    m_arquivo = caminho;
    // The path and the signature kept here are what GravaArquivoComOperacao receives in executa.
    return ConfirmaArquivoRemessa(caminho, &m_assinatura);
}

bool RemessaPagar::executa()
{
    m_resultado = ResultadoPagar();
    const DadosSessao& s = Sessao();
    const int numero = m_conta.numeroInteiro();
    // The account first: one run per account at a time.
    Tabela banco(*m_base, QStringLiteral("Banco.DB"));
    // A failed account lock returns at once, before any title is read.
    if (!TravaContaRemessa(banco, m_conta))
        return false;
    Etapa(QStringLiteral("remessa"), QStringLiteral("conta"));
    QSqlQuery q(m_base->conexao());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
                  "SELECT d.Cod_Clifor, d.DUPLICATA, d.DATA_ENT, d.Nome, d.Tipo_Cobranca, d.TipoMovimento, d.Cod_Barras, "
                  "d.Ag_Favorecido, d.Conta_Favorecido, d.NossoNumero_Favorecido, d.UsoDoBanco, d.NUM_REGIST, d.DATA_VEN, "
                  "d.VALOR, d.TDoc_Cod, d.DTA_REMESS, d.Banco_Favorecido, f.NUMERO, c.CGC, c.NOME, t.TotalBaixado "
                  "FROM Duplicat d LEFT JOIN ")
              + SqlTotaisBaixa()
              + QStringLiteral(" t ON t.Filial = d.Filial AND t.SISTEMA = d.SISTEMA AND t.Cod_Clifor = d.Cod_Clifor "
                               "AND t.DUPLICATA = d.DUPLICATA AND t.DATA_ENT = d.DATA_ENT "
                               "LEFT JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor "
                               "LEFT JOIN Banco f ON f.Filial = d.Filial AND f.Cod_Banco = d.Banco_Favorecido "
                               "WHERE d.Filial = ? AND d.SISTEMA = ? AND d.Cod_Banco = ? AND d.DATA_VEN BETWEEN ? AND ? "
                               "ORDER BY d.Tipo_Cobranca, d.DUPLICATA"));
    // Binding follows text order: the first two values fill the SqlTotaisBaixa() placeholders that
    // precede the WHERE's five.
    for (const QVariant& v : QVariantList{s.CodigoFilial, s.SistemaAtual, s.CodigoFilial, s.SistemaAtual, m_conta.codigo, m_vctoIni, m_vctoFim})
        q.addBindValue(v);
    if (!q.exec()) {
        Dialogo().erro(q.lastError().text());
        return false;
    }
    const bool porCodigo = m_p.ordem == QLatin1String("Codigo");
    const bool porNome = m_p.ordem == QLatin1String("Alfabetica");
    // Ranges are applied here rather than in SQL; the code range applies only with the "Codigo"
    // order and the name range only with "Alfabetica", while the document range always applies.
    const qint64 codIni = *leInteiro(m_p.codigoInicial), codFim = *leInteiro(m_p.codigoFinal);
    const qint64 docIni = *leInteiro(m_p.docInicial), docFim = *leInteiro(m_p.docFinal);
    QList<TituloPagar> titulos;
    while (q.next()) {
        TituloPagar t;
        t.chave = {s.CodigoFilial, s.SistemaAtual, int(q.value(0).toLongLong()), q.value(1).toString(), Consulta::dataDe(q.value(2))};
        t.nome = q.value(3).toString();
        t.tipoCobranca = q.value(4).toString().trimmed();
        t.tipoMovimento = q.value(5).toString();
        t.linhaDigitavel = q.value(6).toString();
        t.agFav = q.value(7).toString();
        t.contaFav = q.value(8).toString();
        t.nossoNumeroFav = q.value(9).toString();
        t.usoDoBanco = q.value(10).toString();
        t.numRegist = q.value(11).toString();
        t.dataVen = Consulta::dataDe(q.value(12));
        t.valor = Dinheiro::deVariant(q.value(13));
        const int tdoc = q.value(14).toInt();
        const QDate remessa = Consulta::dataDe(q.value(15));
        // The favoured bank number comes from the Banco row only when Banco_Favorecido is set; 0
        // leaves it empty, which refuses a type 3 title for bank 409 below.
        t.numeroBancoFav = q.value(16).toInt() != 0 ? q.value(17).toString().trimmed() : QString();
        t.cgcFornecedor = q.value(18).toString();
        t.nomeFornecedor = q.value(19).toString();
        if (porCodigo && (t.chave.codClifor < codIni || t.chave.codClifor > codFim))
            continue;
        if (porNome && (t.nome < m_p.nomeInicial || t.nome > m_p.nomeFinal))
            continue;
        if (tdoc < docIni || tdoc > docFim)
            continue;
        // Unless that edition applies, a title already stamped with another remittance date is
        // skipped; one stamped with this same date is sent again.
        if (s.EdicaoFilial != EdicaoReenviaTudo && remessa.isValid() && remessa != m_gravacao)
            continue;
        // Net amount = VALOR minus the paid-off total; e.g. 500.00 with 120.00 paid sends 380.00.
        t.liquido = t.valor - Dinheiro::deVariant(q.value(20));
        switch (t.liquido.sinal()) {
        case Dinheiro::Sinal::Negativo:
        case Dinheiro::Sinal::Zero:
            Dialogo().mensagem(QStringLiteral(" Duplicata ja Baixada ") + t.chave.duplicata);
            continue;
        case Dinheiro::Sinal::ForaDoLimite:  // its record's amount field refuses it, naming the title
        case Dinheiro::Sinal::Positivo:
            break;
        }
        // What the layouts cannot carry is refused, never written nor stamped.
        const QString nomeTitulo = QStringLiteral("Fornecedor %1 / Duplicata %2").arg(t.chave.codClifor).arg(t.chave.duplicata);
        QString recusa;
        // Only types 1, 2 and 3 have records; bank 341 needs a valid typed line for every title,
        // bank 409 only for type 3, which also needs the favoured bank number.
        if (t.tipoCobranca != QLatin1String("1") && t.tipoCobranca != QLatin1String("2") && t.tipoCobranca != QLatin1String("3")) {
            recusa = QStringLiteral("tipo de cobrança \"%1\" não é 1, 2 nem 3").arg(t.tipoCobranca);
        } else if (numero == 341 || t.tipoCobranca == QLatin1String("3")) {
            QString erro;
            const QString linha = LinhaDigitavelValida(t.linhaDigitavel, &erro);
            if (linha.isEmpty())
                recusa = erro;
            else
                t.linhaDigitavel = linha;
            if (recusa.isEmpty() && numero == 409 && t.numeroBancoFav.isEmpty())
                recusa = QStringLiteral("sem a conta bancária do favorecido");
        }
        if (!recusa.isEmpty()) {
            m_resultado.recusados << nomeTitulo + QStringLiteral(": ") + recusa;
            continue;
        }
        titulos << t;
    }
    q.finish();
    // These refusals are shown together, once, before any title lock is taken.
    if (!m_resultado.recusados.isEmpty())
        Dialogo().aviso(QStringLiteral("Duplicatas não enviadas:\n") + m_resultado.recusados.join(QLatin1Char('\n')));

    QList<ChaveDuplicata> chaves;
    for (const TituloPagar& t : titulos)
        chaves << t.chave;
    QStringList travas;
    // travas is indexed like titulos, and a title whose entry is empty is skipped below; when
    // locking fails, every lock taken so far is released.
    if (!TravaTitulosRemessa(*m_base, chaves, &travas, &m_resultado.deixados)) {
        LiberaTitulosRemessa(*m_base, travas);
        return false;
    }
    Etapa(QStringLiteral("remessa"), QStringLiteral("travado"));

    std::unique_ptr<EscritorPagar> escritor;
    const QDateTime agora = m_p.agora.isValid() ? m_p.agora : QDateTime::currentDateTime();
    QStringList linhas;
    QList<ChaveDuplicata> enviados;
    Dinheiro soma;  // four decimals: whether the run sent anything
    // A title whose field does not fit is left out, named with the field, and the records are
    // built again without it (the writers number and sum what they write); a field of a header or
    // trailer (a total) refuses the file.
    CamposRecusados recusados;
    QString recusaArquivo;
    QStringList naoCabem;
    QList<bool> deixado(titulos.size(), false);
    // The loop ends after a pass with no title left out, or as soon as the file is refused; each
    // title left out costs one more pass.
    for (bool refaz = true; refaz && recusaArquivo.isEmpty();) {
        refaz = false;
        if (numero == 341)
            escritor = std::make_unique<RemPagItau>(m_conta, m_filial, agora);
        else
            escritor = std::make_unique<RemPagUnibanco>(m_conta, m_filial, m_gravacao, agora.date());
        linhas = escritor->cabecalho();
        enviados.clear();
        soma = Dinheiro();
        // toma is asked after each writer call, so a refusal belongs to the record just built; one
        // here is in the header and refuses the whole file.
        if (const QString campo = recusados.toma(); !campo.isEmpty()) {
            recusaArquivo = TextoRemessaRecusada(QStringLiteral("cabeçalho"), campo);
            break;
        }
        for (int i = 0; i < titulos.size() && !refaz; ++i) {
            // Titles without a lock, or already left out, are neither written nor stamped.
            if (travas[i].isEmpty() || deixado[i])
                continue;
            const QStringList d = escritor->detalhe(titulos[i]);
            if (const QString campo = recusados.toma(); !campo.isEmpty()) {
                // The title's own record is the last; one before it closes a batch with its total.
                if (!d.isEmpty() && !d.last().isEmpty()) {
                    recusaArquivo = TextoRemessaRecusada(QStringLiteral("trailer de um lote"), campo);
                    break;
                }
                naoCabem << QStringLiteral("Fornecedor %1 / Duplicata %2: no seu registro, %3")
                                .arg(titulos[i].chave.codClifor)
                                .arg(titulos[i].chave.duplicata, campo);
                // Marked so later passes skip it; the break leaves refaz set, so the outer loop
                // starts again.
                deixado[i] = true;
                refaz = true;
                break;
            }
            linhas << d;
            enviados << titulos[i].chave;
            soma += titulos[i].liquido;
        }
        // No trailer is added when nothing was written, so the lines then hold only the header.
        if (!refaz && recusaArquivo.isEmpty() && !soma.zero()) {
            linhas << escritor->trailer();
            if (const QString campo = recusados.toma(); !campo.isEmpty())
                recusaArquivo = TextoRemessaRecusada(QStringLiteral("trailer"), campo);
        }
    }
    // A refused file releases the titles and the account and writes nothing.
    if (!recusaArquivo.isEmpty()) {
        LiberaTitulosRemessa(*m_base, travas);
        banco.cancela();
        Dialogo().erro(recusaArquivo);
        return false;
    }
    m_resultado.recusados << naoCabem;
    if (!naoCabem.isEmpty())
        Dialogo().aviso(QStringLiteral("Duplicatas não enviadas:\n") + naoCabem.join(QLatin1Char('\n')));
    // The writer's total sums the file-rounded amounts and is what gets reported; soma keeps the
    // raw ones only to tell whether anything was sent.
    const Dinheiro total = escritor->total();

    // Handed to GravaArquivoComOperacao with the account, path and signature. When something was
    // sent it takes the account's next NR_REMESSA and stamps each sent title, then hands the lines
    // back through saida.
    const auto dentro = [&](QStringList* saida, QString* erro) {
        if (!soma.zero()) {
            m_resultado.numero = m_base->proximoNumero(QStringLiteral("Banco"), {QStringLiteral("Filial"), QStringLiteral("Cod_Banco")},
                                                       {m_conta.filial, m_conta.codigo}, QStringLiteral("NR_REMESSA"), erro);
            if (m_resultado.numero < 0)
                return false;
            QSqlQuery carimbo(m_base->conexao());
            carimbo.prepare(QStringLiteral("UPDATE Duplicat SET DTA_REMESS = ?, TDoc_Cod = COALESCE(?, TDoc_Cod) WHERE ")
                            + ChaveDuplicata::condicao());
            // A null Int when the account has no document type, so COALESCE keeps each title's
            // TDoc_Cod; otherwise the account's type replaces it.
            const QVariant tdoc = m_conta.tdocCod != 0 ? QVariant(m_conta.tdocCod) : QVariant(QMetaType(QMetaType::Int));
            for (const ChaveDuplicata& k : enviados) {
                // Values are rebound for each title: the stamp date and type at 0 and 1, then the
                // key's values from 2 on, in ChaveDuplicata::condicao() order.
                carimbo.bindValue(0, m_gravacao);
                carimbo.bindValue(1, tdoc);
                const QVariantList v = k.valores();
                for (int i = 0; i < v.size(); ++i)
                    carimbo.bindValue(2 + i, v[i]);
                // The first title that fails to update ends the stamping with the database's
                // message in erro.
                if (!carimbo.exec()) {
                    DefineErro(erro, carimbo.lastError().text());
                    return false;
                }
            }
        }
        *saida = linhas;
        return true;
    };
    const bool ok = GravaArquivoComOperacao(*m_base, m_conta, m_arquivo, m_assinatura, dentro, &m_resultado.gravada);
    // Titles before the account: the next run that takes the account finds them free.
    LiberaTitulosRemessa(*m_base, travas);
    banco.cancela();
    if (!m_resultado.deixados.isEmpty())
        Dialogo().aviso(QStringLiteral("Duplicatas em uso por outro usuário, não enviadas:\n") + m_resultado.deixados.join(QLatin1Char('\n')));
    // Only a successful write reports the total, and enviados is filled only when something was
    // sent.
    if (ok) {
        m_resultado.total = total;
        if (!soma.zero())
            m_resultado.enviados = enviados;
        Dialogo().mensagem(TextoTotalRemessa(total));
    }
    return ok;
}
