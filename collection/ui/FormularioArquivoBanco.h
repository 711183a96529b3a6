#pragma once
// The account, date and file rows that the bank-file windows share: the "Cod. Banco" list (the
// branch's accounts that have a file prefix), the date box, the file name box with the name
// proposed for the account and date, the OK and Cancel buttons, and what these windows do alike
// on OK, the remittance file's confirmation included. Each window keeps its own captions, extra
// controls and action.

#include "collection/accounts/ContasBancarias.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QDate;
class QFormLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The bytes of the return file `caminho`, read whole; "Arquivo De Retorno Nao Foi Encontrado" with
// the path looked for when it cannot be read.
std::optional<QByteArray> LeBytesArquivoRetorno(const QString& caminho);

class FormularioArquivoBanco : public QObject {
public:
    struct Rotulos {
        QString conta = QStringLiteral("Cod. Banco");
        QString data = {};
        QString localizar = {};  // a button beside the file box, when given
        QString ok = QStringLiteral("OK");
        QString cancela = QStringLiteral("Cancelar");
    };
    // The widgets are the window's children; the objectNames are the windows' own.
    FormularioArquivoBanco(QWidget* janela, const Rotulos& rotulos);

    QComboBox* const conta;    // shows ABREV, gives Cod_Banco
    QLineEdit* const data;     // dd/MM/yyyy
    QLineEdit* const arquivo;
    QPushButton* const localizar;  // null without one
    QPushButton* const ok;
    QPushButton* const cancela;
    // The account, date and file rows; a window adds its own rows here.
    QFormLayout* const linhas;

    // The window's layout: `corpo` (the rows when null), then OK and Cancel at the right.
    QVBoxLayout* dispoe(QLayout* corpo = nullptr);
    // Tab goes through the account, the date, `antes`, the file and its button, `depois`, OK, Cancel.
    void encadeiaTab(const QList<QWidget*>& antes, const QList<QWidget*>& depois);
    // At the first showing: the accounts ordered by `ordem` (a column of Banco), none chosen
    // unless there is one (then it is, and its file's name proposed), today's date, the focus
    // on the list.
    void abre(const QString& ordem);

    using Sugestao = std::function<QString(const ContaBanco&, const QDate&, const QString& filialTexto)>;
    using AvisoData = std::function<void(const QString& dataTexto)>;
    // "Data inválida: ..."
    static void DataInvalida(const QString& dataTexto);
    // How the name is proposed: by `sugere`, when an account is chosen and, with `aoSairDaData`, when
    // the date box is left. A bad date is told by `avisoData` (nothing when it is empty).
    void defineSugestao(Sugestao sugere, bool aoSairDaData = true, AvisoData avisoData = DataInvalida);
    // The name proposed for the chosen account and the typed date, written to the file box; nothing
    // happens when no account is chosen or the date is bad.
    void propoe();
    // The last name proposed; empty before the first.
    const QString& proposto() const { return m_proposto; }

    // The chosen account as stored; false when none is chosen or it cannot be read.
    bool contaEscolhida(ContaBanco* c) const;
    // The same, with "Escolha o banco." when there is none.
    bool contaOuAvisa(ContaBanco* c) const;
    // "Escolha o banco." when the list has no choice.
    bool escolhaOuAvisa() const;
    // A file dialog's choice written to the file box; the box stays as it is on Cancel.
    std::optional<QString> escolheArquivo(const std::optional<QString>& escolha);

    // The remittance windows' file confirmation. The save dialog ("Gravar arquivo em"): the chosen
    // path, nothing on Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai, const QString& proposto)>& DialogoSalvarRemessa();
    // "Escolha o banco." without an account; the run's checks (`prepara`); the save dialog offering
    // the typed name, or the run's (`nomeRemessa`) when none is typed (Cancel says that nothing
    // was written); the chosen name in the file box; the run's replace question
    // (`confirmaArquivo`). False, nothing changed, at any no.
    bool confirmaRemessa(const std::function<bool()>& prepara, const std::function<QString()>& nomeRemessa,
                         const std::function<bool(const QString&)>& confirmaArquivo);

private:
    QWidget* m_janela;
    Sugestao m_sugere;
    AvisoData m_avisoData;
    QString m_proposto;
};
