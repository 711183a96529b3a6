#pragma once
// The payables listings: the 320-column bank's return file and a CNAB 240 payables remittance.

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

class JanelaListagemPagar : public QWidget {
    Q_OBJECT
public:
    // "Localizar arquivo": the chosen path, nothing on Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai)>& DialogoAbrir();

    QLineEdit* meNome_Arq = nullptr;    // "Arquivo"
    QPushButton* Button1 = nullptr;     // "Localizar arquivo"
    QPushButton* BtnOk = nullptr;       // "OK"
    QPushButton* BtnCalcelar = nullptr; // "Cancelar"

public slots:
    void BtnOkClick();

protected:
    JanelaListagemPagar(QWidget* pai, const char* nome, const QString& titulo, bool (*imprime)(const QString&), bool libera);

private:
    bool (*m_imprime)(const QString&);
};

class TFoRelDupliRetBancoPag : public JanelaListagemPagar {
    Q_OBJECT
public:
    explicit TFoRelDupliRetBancoPag(QWidget* pai = nullptr);
};

class TFoRelDupliRemBancoPag : public JanelaListagemPagar {
    Q_OBJECT
public:
    explicit TFoRelDupliRemBancoPag(QWidget* pai = nullptr);
};
