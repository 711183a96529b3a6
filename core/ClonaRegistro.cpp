#include "core/ClonaRegistro.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Empresas.h"
#include "core/Interacao.h"
#include "core/SelecaoMultipla.h"
#include "core/Tabela.h"

#include <QDate>

std::optional<QVariantList> ValoresChaveClone(const DeclaracaoTabela& d, const QStringList& campos,
                                              const QStringList& valores, QString* erro)
{
    QVariantList r;
    for (int i = 0; i < campos.size(); ++i) {
        const Campo* c = d.campo(campos.at(i));
        const QString v = valores.value(i);
        if (!c) {
            if (erro)
                *erro = QStringLiteral("Campo de chave desconhecido: ") + campos.at(i);
            return std::nullopt;
        }
        bool ok = true;
        switch (c->tipo) {
        case TipoCampo::AutoInc:
            r << QVariant();  // adds no condition
            break;
        case TipoCampo::Inteiro:
            r << v.trimmed().toLongLong(&ok);
            break;
        case TipoCampo::Numero:
            r << QString(v).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
            break;
        case TipoCampo::Data: {
            QDate data = QDate::fromString(v.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!data.isValid())
                data = QDate::fromString(v.trimmed(), QStringLiteral("dd.MM.yyyy"));
            ok = data.isValid();
            r << data;
            break;
        }
        default:
            r << v;
            break;
        }
        if (!ok) {
            if (erro)
                *erro = QStringLiteral("Valor inválido para ") + c->nome + QStringLiteral(": ") + v;
            return std::nullopt;
        }
    }
    return r;
}

namespace {

// Filter over the key fields that take part (auto-increment fields add no condition).
void filtraChave(Tabela& t, const QStringList& campos, const QVariantList& valores)
{
    QStringList partes;
    QVariantList ligados;
    for (int i = 0; i < campos.size(); ++i) {
        if (!valores.at(i).isValid())
            continue;
        partes << campos.at(i) + QStringLiteral(" = ?");
        ligados << valores.at(i);
    }
    t.defineFiltro(partes.join(QStringLiteral(" AND ")), ligados);
}

void copiaCampos(const Tabela& origem, Tabela& destino)
{
    for (const Campo& c : origem.declaracao().campos)
        if (c.tipo != TipoCampo::AutoInc)
            destino.defineValor(c.nome, origem.valor(c.nome));
}

// The destination company's folder; empty (message shown) when none was chosen or found.
QString pastaDestino(bool esqueceDestino, bool perguntaDeNovo)
{
    DadosSessao& s = Sessao();
    if (esqueceDestino)
        s.EmpresaDestinoClone.clear();

    DeclaraTabelaEmpresas();
    BaseDados lista;
    QString erro;
    if (!lista.abreArquivo(ArquivoEmpresas(), false, &erro)) {
        Dialogo().erro(erro);
        return {};
    }
    QString pasta;
    {
        Tabela empresas(lista, QStringLiteral("Empresa.db"));
        if (!empresas.abre(&erro)) {
            Dialogo().erro(erro);
            return {};
        }
        if (s.EmpresaDestinoClone.isEmpty() || perguntaDeNovo) {
            ArgsSelecaoMultipla a;
            a.base = &lista;
            a.selecao = QStringLiteral("SELECT Codigo AS Codigo, Nome AS Descricao FROM Empresa");
            a.ordem = QStringLiteral("ORDER BY Codigo");
            a.campoChave = QStringLiteral("Codigo");
            a.campoDescricao = QStringLiteral("Nome");
            a.maximo = 1;
            const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
            s.EmpresaDestinoClone = r.confirmado ? r.codigos.value(0) : QString();
        }
        if (s.EmpresaDestinoClone.isEmpty()) {
            Dialogo().okCancela(QStringLiteral("Você deve selecionar ao menos um registro !"));
            return {};
        }
        if (!empresas.localiza({QStringLiteral("Codigo")}, {s.EmpresaDestinoClone.toLongLong()})) {
            Dialogo().erro(QStringLiteral("Erro ao selecionar empresa de destino!!!"));
            return {};
        }
        pasta = DriveAlias(s.DiretorioEmpresa) + empresas.texto(QStringLiteral("Diretorio"));
    }
    lista.fecha();
    return pasta;
}

}  // namespace

bool ClonaRegistroOutraEmpresa(const QString& campos, const QString& valores, const QString& tabela,
                               bool esqueceDestino, bool perguntaDeNovo)
{
    const DeclaracaoTabela* d = Declaracao(tabela);
    if (!d) {
        Dialogo().erro(QStringLiteral("Tabela desconhecida: ") + tabela);
        return false;
    }
    const QStringList nomes = campos.split(QLatin1Char('|'));
    QString erro;
    const auto chave = ValoresChaveClone(*d, nomes, valores.split(QLatin1Char('|')), &erro);
    if (!chave) {
        Dialogo().erro(erro);
        return false;
    }
    const QString pasta = pastaDestino(esqueceDestino, perguntaDeNovo);
    if (pasta.isEmpty())
        return false;

    Tabela origem(BaseDados::Norvel(), tabela);
    filtraChave(origem, nomes, *chave);
    if (!origem.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (origem.vazia()) {
        Dialogo().erro(QStringLiteral("Registro não encontrado na empresa atual."));
        return false;
    }
    BaseDados* base = BaseDados::daPasta(pasta, &erro);
    if (!base) {
        Dialogo().erro(erro);
        return false;
    }
    Tabela destino(*base, tabela);
    filtraChave(destino, nomes, *chave);
    if (!destino.abre(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    for (origem.primeiro(); !origem.fim(); origem.proximo()) {
        if (destino.vazia()) {
            destino.insere();
        } else {
            if (!Dialogo().confirma(QStringLiteral("O registro ja existe na base de destino. Deseja atualizar?")))
                return false;
            destino.primeiro();
            if (!destino.edita(&erro)) {
                Dialogo().erro(erro);
                return false;
            }
        }
        copiaCampos(origem, destino);
        if (!destino.grava(&erro)) {
            destino.cancela();
            Dialogo().erro(erro);
            return false;
        }
    }
    return true;
}
