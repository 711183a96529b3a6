#pragma once
// "Gravacao Remessa Bancaria": the collection remittance file of one account of the branch.

#include "collection/ui/FormularioArquivoBanco.h"
#include "titles/ChaveDuplicata.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFoGravaRemesBanco : public QWidget {
    Q_OBJECT
public:
    explicit TFoGravaRemesBanco(QWidget* pai = nullptr);

    // The save dialog ("Gravar arquivo em") of both remittance windows: the chosen path, nothing on
    // Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai, const QString& proposto)>& DialogoSalvar()
    {
        return FormularioArquivoBanco::DialogoSalvarRemessa();
    }

    QComboBox* DBLookupComboBox1 = nullptr;  // "Banco"
    QLineEdit* meData_Grav = nullptr;
    QLineEdit* meNome_Arq = nullptr;
    QComboBox* cbOrdImp = nullptr;
    QLineEdit* meNomeInicial = nullptr;
    QLineEdit* meNomeFinal = nullptr;
    QLineEdit* meCodigoInicial = nullptr;
    QLineEdit* meCodigoFinal = nullptr;
    QLineEdit* meDoc_Ini = nullptr;
    QLineEdit* meDoc_Fim = nullptr;
    QLineEdit* meData_Ini = nullptr;
    QLineEdit* meData_Fim = nullptr;
    QLineEdit* MaskEdit1 = nullptr;  // "Vencimento Inicial"
    QLineEdit* MaskEdit2 = nullptr;  // "Vencimento Final"
    QComboBox* DBLookupComboBox2 = nullptr;  // "Histórico Baixa", for a Castrovel account
    QLabel* lbHistorico = nullptr;
    QPushButton* Button1 = nullptr;  // "Ok"
    QPushButton* Button2 = nullptr;  // "Fechar"

public slots:
    void Button1Click();
    void SugereNomeArquivo();
    // "Fechar": the Castrovel settlement of the last run first, when asked for.
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dataGravacaoSaiu();
    void ordemMudou();
    void mostraHistorico();
    static constexpr int kCastrovel = 801;
    FormularioArquivoBanco* m_form = nullptr;
    bool m_aberta = false;
    QList<ChaveDuplicata> m_enviados;
    int m_numeroUltima = 0;
};
