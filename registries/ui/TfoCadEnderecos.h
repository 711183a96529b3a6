#pragma once
// Extra addresses of a customer: pick the customer, then list and edit its addresses.

#include "registries/ui/JanelaEnderecosClifor.h"

#include <QMap>

class QMenu;

class TfoCadEnderecos : public JanelaEnderecosClifor {
    Q_OBJECT
public:
    explicit TfoCadEnderecos(QWidget* pai = nullptr);
    QLineEdit* caixa(const QString& campo) const { return m_caixas.value(campo); }

public slots:
    // From the customer registry: its current customer chosen in the list.
    void AbreDoCadastro();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();

private:
    void edita(bool sim);
    QMap<QString, QLineEdit*> m_caixas;
    QMenu* m_popup = nullptr;
    int m_codigo = 0;  // 0 while including
};
