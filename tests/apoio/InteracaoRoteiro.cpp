#include "InteracaoRoteiro.h"

#include "core/SelecaoMultipla.h"

#include <gtest/gtest.h>

InteracaoRoteiro::InteracaoRoteiro() { Interacao::define(this); }
InteracaoRoteiro::~InteracaoRoteiro() { Interacao::define(nullptr); }

QStringList InteracaoRoteiro::textos(const QString& tipo) const
{
    QStringList r;
    const QString p = tipo + QStringLiteral(": ");
    for (const QString& l : registro)
        if (l.startsWith(p))
            r << l.mid(p.size());
    return r;
}

QVariant InteracaoRoteiro::proxima(const QString& reg)
{
    registro << reg;
    if (aoPerguntar)
        aoPerguntar(reg);
    if (m_respostas.empty()) {
        if (semRoteiroCancela)
            return {};
        ADD_FAILURE() << "pergunta sem resposta no roteiro: " << reg.toStdString();
        return {};
    }
    QVariant v = m_respostas.front();
    m_respostas.pop_front();
    return v;
}

void InteracaoRoteiro::mensagem(const QString& t, const QString&) { registro << QStringLiteral("mensagem: ") + t; }
void InteracaoRoteiro::aviso(const QString& t, const QString&) { registro << QStringLiteral("aviso: ") + t; }
void InteracaoRoteiro::erro(const QString& t, const QString&) { registro << QStringLiteral("erro: ") + t; }

bool InteracaoRoteiro::confirma(const QString& t, const QString&)
{
    return proxima(QStringLiteral("confirma: ") + t).toBool();
}

bool InteracaoRoteiro::okCancela(const QString& t, const QString&)
{
    return proxima(QStringLiteral("okCancela: ") + t).toBool();
}

namespace {
Interacao::Resposta resposta(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? Interacao::Resposta::Sim : Interacao::Resposta::Nao;
    if (v.typeId() == QMetaType::Int && v.toInt() >= 1000)
        return static_cast<Interacao::Resposta>(v.toInt() - 1000);
    return Interacao::Resposta::Cancelar;
}
}  // namespace

Interacao::Resposta InteracaoRoteiro::okCancelaInterrompe(const QString& t, const QString&, const QString& paraTodos, bool* todos)
{
    if (todos)
        *todos = false;
    const QVariant v = proxima(QStringLiteral("okCancela: ") + t);
    if (v.typeId() == QMetaType::Int && v.toInt() == kParaTodos) {
        if (!todos || paraTodos.isEmpty()) {
            ADD_FAILURE() << "pergunta sem o quarto botão: " << t.toStdString();
            return Resposta::Nao;
        }
        *todos = true;
        return Resposta::Nao;
    }
    return v.isValid() ? resposta(v) : Resposta::Nao;
}

Interacao::Resposta InteracaoRoteiro::pergunta(const QString& t, const QString&)
{
    return resposta(proxima(QStringLiteral("pergunta: ") + t));
}

std::optional<QString> InteracaoRoteiro::pedeTexto(const QString& titulo, const QString& rotulo, const QString&)
{
    const QVariant v = proxima(QStringLiteral("pedeTexto: ") + titulo + QStringLiteral(" / ") + rotulo);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<QString> InteracaoRoteiro::pedeSenha(const QString& titulo, const QString& rotulo)
{
    const QVariant v = proxima(QStringLiteral("pedeSenha: ") + titulo + QStringLiteral(" / ") + rotulo);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

int InteracaoRoteiro::escolhe(const QString& titulo, const QString& rotulo, const QStringList&, int)
{
    const QVariant v = proxima(QStringLiteral("escolhe: ") + titulo + QStringLiteral(" / ") + rotulo);
    return v.isValid() ? v.toInt() : -1;
}

void InteracaoRoteiro::iniciaProgresso(const QString&, int) { ++progressos; }
bool InteracaoRoteiro::avancaProgresso(int feito)
{
    if (aoProgredir)
        aoProgredir(feito);
    return cancelaNoPasso <= 0 || feito < cancelaNoPasso;
}
void InteracaoRoteiro::terminaProgresso() {}

void InteracaoRoteiro::escolheCodigos(const QStringList& codigos)
{
    respondeSelecao([codigos](SelecaoMultiplaRegras& r) {
        for (const QString& c : codigos)
            for (int i = 0; i < r.linhas(); ++i)
                if (r.codigo(i) == c) {
                    r.defineLinhaAtual(i);
                    r.adiciona();
                    break;
                }
        r.confirma();
        return true;
    });
}

bool InteracaoRoteiro::selecaoMultipla(SelecaoMultiplaRegras& regras)
{
    const QString reg = QStringLiteral("selecaoMultipla: ") + regras.selecao();
    registro << reg;
    if (aoPerguntar)
        aoPerguntar(reg);
    if (m_selecoes.empty()) {
        ADD_FAILURE() << "seleção sem resposta no roteiro: " << reg.toStdString();
        return false;
    }
    RespostaSelecao r = std::move(m_selecoes.front());
    m_selecoes.pop_front();
    return r(regras);
}

void InteracaoRoteiro::relatorioExecucao(const QString&, const QString& resumo, const QStringList& linhas)
{
    for (const QString& l : linhas)
        registro << QStringLiteral("relatorio: ") + l;
    registro << QStringLiteral("mensagem: ") + resumo;
}
