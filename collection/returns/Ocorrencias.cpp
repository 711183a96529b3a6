#include "collection/returns/Ocorrencias.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"

XEVA_DECLARA_TABELA(Ocorrenc)
{
    return DeclaracaoTabela{
        QStringLiteral("Ocorrenc.DB"),
        {
            CInt("Cod_Banco", true),
            CInt("Cod_Ocorr", true),
            CText("NOME_OCOR", 40),
            CText("LIQ_AUTOM", 1),
            CInt("Hist_Ocor"),
            CInt("Cod_Fluxoc"),
            CInt("Hist_Juros"),
            CInt("Cod_Fluxju"),
            CInt("Hist_Desc"),
            CInt("Cod_Fluxde"),
            CInt("Hist_Abat"),
            CInt("Cod_Fluxab"),
        },
        {"Cod_Banco", "Cod_Ocorr"},
        {},
    };
}

bool NumeroOcorrencia(const QString& texto, int* numero)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (ok)
        *numero = n;
    return ok;
}

bool LeOcorrencia(BaseDados& base, const QString& numeroBanco, const QString& codigo, Ocorrencia* o, QString* erro)
{
    if (erro)
        erro->clear();
    int banco = 0, cod = 0;
    if (!NumeroOcorrencia(numeroBanco, &banco) || !NumeroOcorrencia(codigo, &cod))
        return false;
    if (!base.garanteDeclarada(QStringLiteral("Ocorrenc.DB"), erro))
        return false;
    Consulta q(base, QStringLiteral("SELECT * FROM Ocorrenc WHERE Cod_Banco = ? AND Cod_Ocorr = ?"), {banco, cod});
    if (!q.executa(erro) || !q.proximo())
        return false;
    const auto i = [&q](const char* c) { return int(q.inteiro(QString::fromLatin1(c))); };
    o->nome = q.texto(QStringLiteral("NOME_OCOR"));
    o->liquida = q.texto(QStringLiteral("LIQ_AUTOM")).trimmed() == QLatin1String("S");
    o->histOcor = i("Hist_Ocor");
    o->fluxOcor = i("Cod_Fluxoc");
    o->histJuros = i("Hist_Juros");
    o->fluxJuros = i("Cod_Fluxju");
    o->histDesc = i("Hist_Desc");
    o->fluxDesc = i("Cod_Fluxde");
    o->histAbat = i("Hist_Abat");
    o->fluxAbat = i("Cod_Fluxab");
    return true;
}

bool GravaChaveOcorrencia(Tabela& t, const QString& numeroBanco, const QString& codigoDigitado)
{
    int banco = 0, cod = 0;
    if (!NumeroOcorrencia(codigoDigitado, &cod)) {
        Dialogo().erro(QStringLiteral("'%1' is not a valid integer value").arg(codigoDigitado));
        return false;
    }
    if (!NumeroOcorrencia(numeroBanco, &banco)) {
        Dialogo().erro(QStringLiteral("Banco não escolhido"));
        return false;
    }
    if (t.estado() != Tabela::Estado::Inserindo)
        t.insere();
    t.defineValor(QStringLiteral("Cod_Banco"), banco);
    t.defineValor(QStringLiteral("Cod_Ocorr"), cod);
    QString erro;
    if (!t.grava(&erro)) {
        const bool repetido = t.ultimoErroChaveDuplicada();
        t.cancela();
        if (repetido)
            Dialogo().mensagem(QStringLiteral("Codigo ja existe"));
        else
            Dialogo().erro(erro);
        return false;
    }
    return t.edita(&erro);
}

QString TextoLogOcorrencia(const QString& inicio, const Tabela& t)
{
    return inicio + QStringLiteral(" |Banco ") + t.texto(QStringLiteral("Cod_Banco")) + QStringLiteral(" |Codigo ")
           + t.texto(QStringLiteral("Cod_Ocorr")) + QStringLiteral(" |Descrição ") + t.texto(QStringLiteral("NOME_OCOR"));
}

bool GravaOcorrencia(Tabela& t, const QString& modo)
{
    const bool inclusao = modo == QLatin1String("I");
    GravaLogSistema(Sessao().CodigoFilial, QString::fromLatin1(JanelaOcorrencias), inclusao ? QStringLiteral("I") : QStringLiteral("E"),
                    Sessao().CodigoUsuario, QString(), TextoLogOcorrencia(inclusao ? QStringLiteral("Inclusao de Ocorrencia ") : QStringLiteral("Edicao de Ocorrencia "), t));
    QString erro;
    if (!t.grava(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

bool ExcluiOcorrencia(Tabela& t)
{
    if (t.vazia() || !Dialogo().confirma(QStringLiteral("Confirma exclusao do registro")))
        return false;
    GravaLogSistema(Sessao().CodigoFilial, QString::fromLatin1(JanelaOcorrencias), QStringLiteral("X"),
                    Sessao().CodigoUsuario, QString(), TextoLogOcorrencia(QStringLiteral("Exclusao de Ocorrencia "), t));
    QString erro;
    if (!t.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

QList<ParteRetorno> PartesRetorno(const Ocorrencia& oc, Dinheiro saldo, Dinheiro pago, Dinheiro juros, Dinheiro desconto,
                                  Dinheiro abatimento)
{
    QList<ParteRetorno> p{{pago, oc.histOcor, oc.fluxOcor}};
    saldo -= pago;
    if (juros > Dinheiro())
        p << ParteRetorno{juros, oc.histJuros, oc.fluxJuros};
    if (saldo > Dinheiro() && desconto > Dinheiro()) {
        p << ParteRetorno{desconto, oc.histDesc, oc.fluxDesc};
        saldo -= desconto;
    }
    if (saldo > Dinheiro() && abatimento > Dinheiro())
        p << ParteRetorno{abatimento, oc.histAbat, oc.fluxAbat};
    return p;
}
