#pragma once
// "Menu Empresa": the branch choice. The rules live in EntradaFilial (core/EntradaFilial.h).

#include "core/EntradaFilial.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

class TMenuFilial : public QDialog {
    Q_OBJECT
public:
    explicit TMenuFilial(QWidget* pai = nullptr);
    ~TMenuFilial() override;

    EntradaFilial& entrada() { return m_entrada; }
    QComboBox* lista() const { return m_lista; }
    QPushButton* botaoOk() const { return m_ok; }
    QPushButton* botaoSair() const { return m_sair; }

    // Run when the window is destroyed (the company window shows itself again).
    std::function<void()> aoDestruir;

public slots:
    void BotaoOkClick();
    void reject() override;  // Esc is the same as "Sair"

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    EntradaFilial m_entrada;
    QComboBox* m_lista = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_sair = nullptr;
};

// Creates the branch window when needed (into its single reference) and shows it modally over
// the company window; `aoDestruir` runs when it is released. It goes with the company window.
TMenuFilial* AbreMenuFilial(QWidget* empresa, std::function<void()> aoDestruir);
