#pragma once
// "Cadastro de Filiais": the current branch's Filial.DB, Filial2.DB and configuration rows in
// four tabs. Code 9 to open, 51 to save; closed without "Gravar", the edit is cancelled.

#include "core/CadastroFilial.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDMFilial;

class TFoCadFilial : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadFilial(QWidget* parent = nullptr);
    ~TFoCadFilial() override;

    QTabWidget* paginas;
    QPushButton* btGravar;
    QPushButton* btCancelar;
    QPushButton* btMunicipio;
    QLabel* imagemLogo;
    // The control bound to a field ("Filial.DB.NOME", "Filial2.DB.Nire", "cfg.Data").
    QWidget* controle(const QString& tabelaCampo) const;
    CadastroFilial& cadastro() { return *m_cadastro; }

    void gravar();
    void cancelar();
    void pesquisaMunicipio();
    void escolheLogo();
    void salvaLogo();
    void limpaLogo();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Ligacao;
    void inicia();
    void mostra();
    bool descarrega();
    void mostraLogo();
    QWidget* liga(const QString& tabela, const QString& campo, int tipo, const QList<CadastroFilial::Opcao>& opcoes = {});

    std::unique_ptr<TDMFilial> m_dmProprio;
    std::unique_ptr<CadastroFilial> m_cadastro;
    QList<std::shared_ptr<Ligacao>> m_ligacoes;
    bool m_iniciada = false;
};
