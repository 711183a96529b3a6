#pragma once
// Code dialog "Intervalo de Codigos": the six code classes with their first, last and last
// used codes; clicking a class proposes its next code in "PRÓXIMO". The caller fills the
// labels before showing it and reads Edit1 afterwards; the dialog reads no table.

#include <QDialog>
#include <array>

class BaseDados;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct LimitesCodigo;

class TLimiteCodigo : public QDialog {
    Q_OBJECT
public:
    explicit TLimiteCodigo(QWidget* parent = nullptr);

    QListWidget* ListBox1;                   // "DESCRIÇÃO": one item per class 1..6
    std::array<std::array<QLabel*, 3>, 6> Rotulos{};  // per class: "DE", "A", "ÚLTIMO"
    QLineEdit* Edit1;                        // "PRÓXIMO", read-only
    QPushButton* BitBtn1;                    // "OK"

    // Fills the 18 labels from the branch's ranges ("%6d").
    void preencheLimites(const LimitesCodigo& limites);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void escolheClasse(int linha);
};

// Choice of the code at inclusion: a typed text of 1 to 6 characters is the code; an empty or
// longer one opens the dialog on the branch's ranges (read fresh) and gives what "PRÓXIMO" holds
// when it is closed. An empty result ends the inclusion.
QString EscolheCodigoInclusao(const QString& digitado, BaseDados& base, int filial);
