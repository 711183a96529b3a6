#pragma once
// The authentication strip of a settlement and the second copy of its payment coupon, printed
// on the text engine by the dialog TfoImprAutenticacao (and its store twin TfoImprAutenticacao2).

#include "titles/DadosAutenticacao.h"
#include "documents/EdicoesDocumentos.h"

#include <QDate>
#include <QString>

class BaseDados;


// What one press of "Imprimir" prints: `twin` for the store settlement's dialog. The database
// is the one holding the settlement (the store's, for the twin).
class ImprAutenticacao {
public:
    ImprAutenticacao(BaseDados& base, const DadosAutenticacao& dados, bool twin)
        : m_base(base), m_dados(dados), m_twin(twin) {}

    // Prints the chosen item; false when nothing was printed (its message was shown).
    bool imprime(ModoAutenticacao modo);
    // The strip: opens the output, then draws the branch's next Nro_Autent (a failed output
    // draws none), prints and closes.
    bool ImprimeAutenticacao();
    // The coupon of the title (the edition-167 one in that edition); Nro_Autent untouched.
    bool ImprimeSegundaViaCarne();

    int NumeroAutenticacao() const { return m_numero; }
    const DadosAutenticacao& dados() const { return m_dados; }

    // The strip's line for a number (before the engine cuts it at column 40).
    QString linhaAutenticacao(int numero, const QDate& hoje) const;

private:
    bool abre();
    void cupomPadrao();
    void cupom167();

    BaseDados& m_base;
    DadosAutenticacao m_dados;
    bool m_twin = false;
    int m_numero = 0;
};

// The branch's next authentication number (Nro_Autent of its CRECFG row, read and written in
// one transaction); -1 with `erro` on failure.
qint64 ProximaAutenticacao(BaseDados& base, int filial, QString* erro = nullptr);
