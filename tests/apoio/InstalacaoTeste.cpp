#include "InstalacaoTeste.h"

#include "core/Instalacao.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

InstalacaoTeste::InstalacaoTeste()
{
    m_dirAnterior = Instalacao::diretorio();
    Instalacao::defineDiretorio(m_dir.path());
    DadosSessao::defineAtual(&sessao);
}

InstalacaoTeste::~InstalacaoTeste()
{
    BaseDados::fechaPastas();
    BaseDados::Norvel().fecha();
    DadosSessao::defineAtual(nullptr);
    Instalacao::defineDiretorio(m_dirAnterior);
}

void InstalacaoTeste::criaBase(const QString& diretorio)
{
    QString erro;
    ASSERT_TRUE(BaseDados::criaBasePasta(QStringLiteral("C:\\") + diretorio, &erro)) << erro.toStdString();
}

void InstalacaoTeste::criaEmpresas(const QList<Empresa>& empresas)
{
    BaseDados lista;
    QString erro;
    ASSERT_TRUE(lista.abreArquivo(arquivo(QStringLiteral("Empresa.db")), true, &erro)) << erro.toStdString();
    Tabela t(lista, QStringLiteral("Empresa.db"));
    ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
    for (const Empresa& e : empresas) {
        t.insere();
        t.defineValor(QStringLiteral("Codigo"), e.codigo);
        t.defineValor(QStringLiteral("Nome"), e.nome);
        t.defineValor(QStringLiteral("Diretorio"), e.diretorio);
        t.defineValor(QStringLiteral("Grupo"), e.grupo);
        t.defineValor(QStringLiteral("Loja"), e.loja ? QVariant(*e.loja) : QVariant());
        t.defineValor(QStringLiteral("MultiEmpresas"), e.multiEmpresas);
        t.defineValor(QStringLiteral("ClienteUnico"), e.clienteUnico);
        t.defineValor(QStringLiteral("ProdutoUnico"), e.produtoUnico);
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
        if (e.criaBase)
            criaBase(e.diretorio);
    }
}

bool InstalacaoTeste::abreEmpresa(const QString& diretorio)
{
    sessao.DiretorioEmpresa = QStringLiteral("C:\\") + diretorio;
    return BaseDados::Norvel().abrePasta(sessao.DiretorioEmpresa);
}

BaseDados& InstalacaoTeste::empresaPadrao()
{
    criaEmpresas({{1, QStringLiteral("EMPRESA TESTE"), QStringLiteral("NORVEL\\EMPRESA1")}});
    EXPECT_TRUE(abreEmpresa(QStringLiteral("NORVEL\\EMPRESA1")));
    sessao.CodigoFilial = 1;
    sessao.CodigoFilialTexto = QStringLiteral("1");
    return BaseDados::Norvel();
}
