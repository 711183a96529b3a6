/*
 * Reads what the settlement authentication dialog shows and picks what "2ª Via Carnê" prints.
 * LeDadosAutenticacao fills one DadosAutenticacao from up to three queries: the settlement row in
 * BAIXADPL (only for a chosen sequence), the title row in Duplicat and the customer row in Clifor.
 * Both Imprime functions call it first and open MostraDialogoAutenticacao only when it succeeds.
 * SegundaViaCarne either falls back to the second-copy coupon or finds the title's invoice through
 * TDMMovPed and hands its note and customer tables to the printer callback that ImpressoraCarne
 * keeps.
 */
#include "titles/AutenticacaoBaixa.h"

#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/TDMMovPed.h"

bool LeDadosAutenticacao(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, Dinheiro jurosBaixa,
                         ModoAutenticacao modo, DadosAutenticacao* d)
{
    *d = {};
    d->ModoInicial = modo;
    // Only the second-copy mode locks the preselected choice; every other mode leaves it free.
    d->ModoFixo = modo == ModoAutenticacao::SegundaVia;
    d->JurosBaixa = jurosBaixa;
    QString erro;
    const QString chave = QStringLiteral(" WHERE ") + ChaveDuplicata::condicao();
    if (sequencia > 0) {
        QVariantList v = titulo.valores();
        // The sequence is appended after the title's key values so the values line up with the key
        // condition's placeholders followed by "Num_Seq = ?".
        v << sequencia;
        Consulta b(base, QStringLiteral("SELECT DUPLICATA, VALOR, Cod_Caixa FROM BAIXADPL") + chave + QStringLiteral(" AND Num_Seq = ?"), v);
        if (!b.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        if (b.proximo()) {
            d->DuplicataBaixa = b.texto(QStringLiteral("DUPLICATA"));
            d->ValorBaixa = b.dinheiro(QStringLiteral("VALOR"));
            d->OperadorBaixa = static_cast<int>(b.inteiro(QStringLiteral("Cod_Caixa")));
        }
    }
    Consulta t(base, QStringLiteral("SELECT DUPLICATA, Nota, DATA_VEN, VALOR, Saldo FROM Duplicat") + chave, titulo.valores());
    if (!t.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (t.proximo()) {
        d->Duplicata = t.texto(QStringLiteral("DUPLICATA"));
        d->Nota = static_cast<int>(t.inteiro(QStringLiteral("Nota")));
        d->Data_Ven = t.data(QStringLiteral("DATA_VEN"));
        d->Valor = t.dinheiro(QStringLiteral("VALOR"));
        d->Saldo = t.dinheiro(QStringLiteral("Saldo"));
    }
    Consulta c(base, QStringLiteral("SELECT Cod_Clifor, NOME, ENDERECO, COD_CEPEND, BAIRRO, CIDADE, ESTADO FROM Clifor "
                                    "WHERE Filial = ? AND Cod_Clifor = ?"),
               {titulo.filial, titulo.codClifor});
    if (!c.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The customer code comes from the key, so it is filled even when the Clifor row is missing.
    d->Cod_CliFor = titulo.codClifor;
    if (c.proximo()) {
        d->Nome = c.texto(QStringLiteral("NOME"));
        d->Endereco = c.texto(QStringLiteral("ENDERECO"));
        d->Cod_CepEnd = c.texto(QStringLiteral("COD_CEPEND"));
        d->Bairro = c.texto(QStringLiteral("BAIRRO"));
        d->Cidade = c.texto(QStringLiteral("CIDADE"));
        d->Estado = c.texto(QStringLiteral("ESTADO"));
    }
    return true;
}

void ImprimeAutenticacaoBaixa(BaseDados& base, const ChaveDuplicata& titulo, int sequencia, Dinheiro jurosBaixa,
                              ModoAutenticacao modo)
{
    DadosAutenticacao d;
    if (LeDadosAutenticacao(base, titulo, sequencia, jurosBaixa, modo, &d))
        MostraDialogoAutenticacao(base, d, false);
}

void ImprimeAutenticacaoBaixaLoja(BaseDados& baseLoja, const ChaveDuplicata& titulo, int sequencia, const QString& loja,
                                  Dinheiro jurosBaixa, bool segundaVia)
{
    DadosAutenticacao d;
    if (!LeDadosAutenticacao(baseLoja, titulo, sequencia, jurosBaixa,
                             segundaVia ? ModoAutenticacao::SegundaVia : ModoAutenticacao::Autenticacao, &d))
        return;
    // The store code is trimmed before conversion; a non-numeric code becomes 0.
    d.Loja = loja.trimmed().toInt();
    // The data was read from the store's base, but the dialog is opened on BaseDados::Norvel()
    // instead.
    MostraDialogoAutenticacao(BaseDados::Norvel(), d, true);
}

ImpressaoCarne& ImpressoraCarne()
{
    // A function-local static, built on first use and the same object on every call, so a value
    // assigned through the returned reference is what later calls of SegundaViaCarne receive by
    // default.
    static ImpressaoCarne imprime;
    return imprime;
}

void SegundaViaCarne(BaseDados& base, TDMMovPed& dm, int edicao, const ChaveDuplicata& titulo, int sequencia,
                     const ImpressaoCarne& imprime)
{
    // Every edition except the invoice-booklet one prints the second-copy coupon without an
    // interest amount.
    if (edicao != EdicaoSegundaViaCarneNota) {
        ImprimeAutenticacaoBaixa(base, titulo, sequencia, {}, ModoAutenticacao::SegundaVia);
        return;
    }
    QString erro;
    const QVariant nota = Consulta::escalar(base,
                                            QStringLiteral("SELECT Nota FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
                                            titulo.valores(), &erro);
    // A non-empty error marks a failed query; a query that finds no row leaves the error empty and
    // returns a null value, which is handled below.
    if (!erro.isEmpty()) {
        Dialogo().erro(erro);
        return;
    }
    // When the note is null, PosicionaNotaDoTitulo is never called, the error stays empty and the
    // "not found" message is shown.
    if (nota.isNull() || !dm.PosicionaNotaDoTitulo(titulo.filial, nota.toInt(), titulo.codClifor, titulo.dataEnt, &erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        else
            Dialogo().mensagem(QStringLiteral("Nota fiscal não existe"));
        return;
    }
    // An empty callback prints nothing and shows no message.
    if (imprime)
        imprime(dm.TNotas, dm.TClifor);
}
