#pragma once
// The branch registry's rules ("Cadastro de Filiais"): the current branch's rows of Filial.DB,
// Filial2.DB and of the configuration table of the module, edited together and saved in one
// transaction; a failure saves nothing and leaves the three rows in edit.

#include "core/Tabela.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

class TDMFilial;

class CadastroFilial {
public:
    // A choice and the text it stores.
    using Opcao = QPair<QString, QString>;
    static const QList<Opcao>& OpcoesRegimeTributario();    // Crt_CodRegTributario
    static const QList<Opcao>& OpcoesNaturezaPessoaJuridica();  // SpedEFD_IndNatPessJur
    static const QList<Opcao>& OpcoesAtividadePreponderante();  // SpedEFD_AtivPredom

    // The configuration table of the module: Estoqcfg.DB unless the module name chooses another.
    static QString TabelaConfiguracao(const QString& nomeModulo);

    explicit CadastroFilial(TDMFilial& dm);
    ~CadastroFilial();  // cancels an edit still pending

    Tabela& filial();
    Tabela& filial2();
    Tabela& configuracao() { return *m_cfg; }

    // Puts the session branch's three rows in edit (a missing configuration row is created with
    // its Filial only; a null Simples becomes false). False when a row could not be had: then
    // nothing stays locked.
    bool inicia();
    bool editando() const { return m_editando; }
    // "Gravar" after access code 51: the three rows in one transaction, then
    // "Saia do sistema para que as alterações tenham efeito!!!". A failure shows the database's
    // message, saves nothing and keeps the rows in edit.
    bool grava();
    // "Cancelar", and a window closed without "Gravar": releases every row.
    void cancela();

    // The logo is kept as the picture file's bytes.
    bool carregaLogo(const QString& arquivo);
    bool salvaLogo(const QString& arquivo);
    // After "Tem certeza de que deseja remover a imagem de logomarca da filial selecionada ?".
    bool limpaLogo();

private:
    TDMFilial& m_dm;
    std::unique_ptr<Tabela> m_cfg;
    int m_filial = 0;
    bool m_editando = false;
};
