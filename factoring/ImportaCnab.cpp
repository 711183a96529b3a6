#include "factoring/ImportaCnab.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/InteracaoAdiada.h"
#include "core/Registro.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "registries/GravaClifor.h"

#include <QFile>
#include <QStringDecoder>
#include <QSqlError>
#include <QSqlQuery>
#include <QHash>

namespace {

QString CampoLinha(const QString& linha, int inicio, int tamanho) { return linha.mid(inicio - 1, tamanho).trimmed(); }

bool SoAlgarismos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "DDMMYYYY" or, with `seculo`, "DDMMYY" placed in 2000-2099.
bool LeData(const QString& t, bool seculo, QDate* data, QString* lido)
{
    const int tam = seculo ? 6 : 8;
    const QString ano = seculo ? QStringLiteral("20") + t.mid(4, 2) : t.mid(4, 4);
    *lido = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + ano;
    if (t.size() != tam || !SoAlgarismos(t))
        return false;
    *data = QDate(ano.toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
    return data->isValid();
}

bool LeValor(const QString& inteiro, const QString& centavos, Dinheiro* valor, QString* lido)
{
    *lido = inteiro + QLatin1Char(',') + centavos;
    if (!SoAlgarismos(inteiro) || !SoAlgarismos(centavos) || centavos.size() != 2)
        return false;
    *valor = Dinheiro::deCentavos(inteiro.toLongLong() * 100 + centavos.toInt());
    return true;
}

// Dates and value of a title at their positions; false with the fault.
bool LeValores(const QString& linha, bool cnab400, TituloRemessaAditivo* t, QString* erro)
{
    const QString venc = cnab400 ? CampoLinha(linha, 121, 6) : CampoLinha(linha, 78, 8);
    const QString inteiro = cnab400 ? CampoLinha(linha, 127, 11) : CampoLinha(linha, 86, 13);
    const QString cent = cnab400 ? CampoLinha(linha, 138, 2) : CampoLinha(linha, 99, 2);
    const QString emi = cnab400 ? CampoLinha(linha, 151, 6) : CampoLinha(linha, 110, 8);
    t->duplicata = cnab400 ? CampoLinha(linha, 111, 10) : CampoLinha(linha, 63, 15);
    if (!LeData(venc, cnab400, &t->vencimento, &t->vencimentoLido)) {
        DefineErro(erro, QStringLiteral("data de vencimento inválida (") + venc + QLatin1Char(')'));
        return false;
    }
    if (!LeValor(inteiro, cent, &t->valor, &t->valorLido)) {
        DefineErro(erro, QStringLiteral("valor inválido (") + t->valorLido + QLatin1Char(')'));
        return false;
    }
    if (!LeData(emi, cnab400, &t->emissao, &t->emissaoLido)) {
        DefineErro(erro, QStringLiteral("data de emissão inválida (") + emi + QLatin1Char(')'));
        return false;
    }
    return true;
}

// A line's text at the layout's width: its bytes as Windows-1252, or, when it is valid UTF-8 of
// that many characters, as UTF-8 (an accented name written by another program).
bool TextoLinhaRemessa(const QByteArray& bytes, int largura, QString* texto)
{
    *texto = DeWindows1252(bytes);
    if (bytes.size() == largura)
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString u = utf8.decode(bytes);
    if (utf8.hasError() || u.size() != largura || u.toUcs4().size() != largura)
        return false;
    *texto = u;
    return true;
}

// Why a line of the wrong width may be so: line ends of a lone CR.
QString FimSoComCR(const QByteArray& bytes)
{
    return bytes.contains('\r') ? QStringLiteral(" (fim de linha só com CR)") : QString();
}

const QString kErroProcedimento = QStringLiteral("Erro no procedimento : \r\r");

}  // namespace

LinhaRemessaAditivo LeitorRemessaAditivo::le(const QString& linha, TituloRemessaAditivo* titulo, QString* erro)
{
    if (linha.size() == 400) {
        const QChar tipo = linha.at(0);
        if (tipo < QLatin1Char('0') || tipo > QLatin1Char('9')) {
            DefineErro(erro, QStringLiteral("tipo de registro inválido (") + tipo + QLatin1Char(')'));
            return LinhaRemessaAditivo::Erro;
        }
        if (tipo != QLatin1Char('1') && tipo != QLatin1Char('7'))
            return LinhaRemessaAditivo::Nada;
        TituloRemessaAditivo t;
        if (!LeValores(linha, true, &t, erro))
            return LinhaRemessaAditivo::Erro;
        t.cnpj = CampoLinha(linha, 221, 14);
        t.nome = CampoLinha(linha, 235, 30);
        t.endereco = CampoLinha(linha, 275, 40);
        t.bairro = CampoLinha(linha, 315, 12);
        t.cep = CampoLinha(linha, 327, 8);
        t.cidade = CampoLinha(linha, 335, 15);
        t.uf = CampoLinha(linha, 350, 2);
        *titulo = std::move(t);
        return LinhaRemessaAditivo::Titulo;
    }
    if (linha.size() != 240) {
        DefineErro(erro, QStringLiteral("linha com %1 caracteres; o arquivo tem de ter linhas de 240 ou 400").arg(linha.size()));
        return LinhaRemessaAditivo::Erro;
    }
    const QChar tipo = linha.at(7);
    if (!QStringLiteral("01359").contains(tipo)) {
        DefineErro(erro, QStringLiteral("tipo de registro inválido (") + tipo + QLatin1Char(')'));
        return LinhaRemessaAditivo::Erro;
    }
    if (tipo != QLatin1Char('3'))
        return LinhaRemessaAditivo::Nada;
    const QChar segmento = linha.at(13);
    if (segmento < QLatin1Char('A') || segmento > QLatin1Char('Z')) {
        DefineErro(erro, QStringLiteral("segmento inválido (") + segmento + QLatin1Char(')'));
        return LinhaRemessaAditivo::Erro;
    }
    if (segmento == QLatin1Char('P')) {
        m_p = TituloRemessaAditivo();
        m_temP = false;
        if (!LeValores(linha, false, &m_p, erro))
            return LinhaRemessaAditivo::Erro;
        m_temP = true;
        return LinhaRemessaAditivo::Nada;
    }
    if (segmento != QLatin1Char('Q'))
        return LinhaRemessaAditivo::Nada;
    if (!m_temP) {
        DefineErro(erro, QStringLiteral("segmento Q sem o segmento P do título"));
        return LinhaRemessaAditivo::Erro;
    }
    TituloRemessaAditivo t = m_p;
    m_temP = false;
    t.cnpj = CampoLinha(linha, 20, 14);
    t.nome = CampoLinha(linha, 34, 40);
    t.endereco = CampoLinha(linha, 74, 40);
    t.bairro = CampoLinha(linha, 114, 15);
    t.cep = CampoLinha(linha, 129, 5) + CampoLinha(linha, 134, 3);
    t.cidade = CampoLinha(linha, 137, 15);
    t.uf = CampoLinha(linha, 152, 2);
    *titulo = std::move(t);
    return LinhaRemessaAditivo::Titulo;
}

bool LeRemessaAditivo(const QByteArray& conteudo, QList<TituloRemessaAditivo>* titulos, QString* erro)
{
    titulos->clear();
    QByteArray bytes = conteudo;
    if (bytes.endsWith('\x1a'))
        bytes.chop(1);
    QList<QByteArray> linhas = bytes.split('\n');
    for (QByteArray& b : linhas)
        if (b.endsWith('\r'))
            b.chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty())
        return true;
    auto recusa = [&](int i, QString linha, const QString& falha) {
        // A file of lone CRs is one line: its start is enough to see it.
        if (linha.size() > 400)
            linha = linha.left(400) + QStringLiteral("...");
        linha.replace(QLatin1Char('\r'), QLatin1Char(' '));
        DefineErro(erro, QStringLiteral("Linha %1: %2\r\r%3").arg(i + 1).arg(linha.trimmed(), falha));
        return false;
    };
    // The header's width is the file's.
    int largura = 0;
    QString texto;
    for (int l : {400, 240})
        if (TextoLinhaRemessa(linhas.first(), l, &texto)) {
            largura = l;
            break;
        }
    if (largura == 0)
        return recusa(0, texto, QStringLiteral("linha com %1 caracteres; o arquivo tem de ter linhas de 240 ou 400")
                                    .arg(linhas.first().size()) + FimSoComCR(linhas.first()));
    const int colunaTipo = largura == 400 ? 0 : 7;
    if (texto.at(colunaTipo) != QLatin1Char('0'))
        return recusa(0, texto, QStringLiteral("a primeira linha não é o registro header do arquivo"));
    // Every line checked before the first title is handed on.
    LeitorRemessaAditivo leitor;
    QList<TituloRemessaAditivo> lidos;
    // Room made once: a title is large, and moving the list as it grew cost more than reading it.
    lidos.reserve(linhas.size());
    for (int i = 1; i < linhas.size(); ++i) {
        if (!TextoLinhaRemessa(linhas[i], largura, &texto))
            return recusa(i, texto, QStringLiteral("linha com %1 caracteres em vez de %2").arg(linhas[i].size()).arg(largura)
                                        + FimSoComCR(linhas[i]));
        TituloRemessaAditivo t;
        QString falha;
        switch (leitor.le(texto, &t, &falha)) {
        case LinhaRemessaAditivo::Nada:
            break;
        case LinhaRemessaAditivo::Titulo:
            t.linha = i + 1;
            lidos.append(std::move(t));
            break;
        case LinhaRemessaAditivo::Erro:
            return recusa(i, texto, falha);
        }
    }
    if (linhas.size() < 2 || texto.at(colunaTipo) != QLatin1Char('9'))
        return recusa(int(linhas.size()) - 1, texto,
                      QStringLiteral("falta o registro trailer no fim do arquivo: o arquivo está incompleto"));
    *titulos = std::move(lidos);
    return true;
}

EnderecoSeparado SeparaNumeroEndereco(const QString& endereco)
{
    EnderecoSeparado r{endereco, 0};
    if (ContaOcorrencias(QStringLiteral(","), endereco) != 1)
        return r;
    const int virgula = int(endereco.indexOf(QLatin1Char(',')));
    r.numero = NumeroInicial(endereco.mid(virgula, 10));
    const QString n = QString::number(r.numero);
    for (const QString& tira : {QStringLiteral(", ") + n, QStringLiteral(",") + n}) {
        const int p = int(r.rua.indexOf(tira));
        if (p >= 0)
            r.rua.remove(p, tira.size());
    }
    return r;
}

std::optional<Dinheiro> TaxaImportacao(const QString& texto)
{
    bool ok = false;
    const Dinheiro d = Dinheiro::deTexto(texto.trimmed(), &ok);
    if (!ok || d <= Dinheiro())
        return std::nullopt;
    return d;
}

void ErroProcedimentoImportacao(const QString& texto) { Dialogo().erro(kErroProcedimento + texto); }

bool PedeTipoETaxaImportacao(BaseDados& base, const QString& tipoDocParametro, int* tdoc, Dinheiro* taxaLida)
{
    QString tipo = tipoDocParametro.trimmed();
    if (tipo.isEmpty())
        tipo = Dialogo().pedeTexto(QStringLiteral("Cod Documento"), QStringLiteral("Codigo")).value_or(QString()).trimmed();
    bool tipoOk = false;
    *tdoc = tipo.toInt(&tipoOk);
    if (!tipoOk
        || !Consulta::escalar(base, QStringLiteral("SELECT TDoc_Cod FROM TIPOD_CC WHERE TDoc_Cod = ?"), {*tdoc}).isValid()) {
        Dialogo().mensagem(QStringLiteral("Codigo de documento invalido. Tente novamente!"));
        return false;
    }
    const auto taxa = TaxaImportacao(
        Dialogo().pedeTexto(QStringLiteral("Informa Taxa "), QStringLiteral("Ex 1,95")).value_or(QString()));
    if (!taxa) {
        Dialogo().mensagem(QStringLiteral("Taxa não informada!"));
        return false;
    }
    *taxaLida = *taxa;
    return true;
}

ResultadoImportacao ImportaTitulosCnab(BaseDados& base, const AditivoAtual& a, const ImportacaoRemessa& p)
{
    ResultadoImportacao res;
    QString erro;
    if (!base.garanteDeclaradas({"TIPOD_CC.DB"}, &erro)) {
        Dialogo().erro(kErroProcedimento + erro);
        return res;
    }
    int tdoc = 0;
    Dinheiro taxa;
    if (!PedeTipoETaxaImportacao(base, p.tipoDocParametro, &tdoc, &taxa))
        return res;
    const QString arquivo = p.escolheArquivo ? p.escolheArquivo() : QString();
    if (arquivo.isEmpty())
        return res;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogo().erro(kErroProcedimento + f.errorString());
        return res;
    }
    QList<TituloRemessaAditivo> titulos;
    if (!LeRemessaAditivo(f.readAll(), &titulos, &erro)) {
        Dialogo().erro(kErroProcedimento + erro + QStringLiteral("\r\rNenhum título foi importado."));
        return res;
    }
    f.close();
    if (titulos.isEmpty()) {
        Dialogo().mensagem(QStringLiteral("O arquivo não traz nenhum título: nada foi importado."));
        return res;
    }
    return CompraTitulosAditivo(base, a, titulos, p, tdoc, taxa, false);
}

ResultadoImportacao CompraTitulosAditivo(BaseDados& base, const AditivoAtual& a, const QList<TituloRemessaAditivo>& titulos,
                                         const ImportacaoRemessa& p, int tdoc, Dinheiro taxa, bool web)
{
    ResultadoImportacao res;
    QString erro;
    if (!base.garanteDeclaradas({"Clifor.DB", "Duplicat.DB", "Aditdupl.DB", "DUPLICA2.DB"}, &erro)) {
        Dialogo().erro(kErroProcedimento + erro);
        return res;
    }
    // The sacados: found by CGC below the reserved codes, or to be made (one per number).
    const QString sistema = Sessao().SistemaAtual.isEmpty() ? QStringLiteral("0") : Sessao().SistemaAtual;
    struct Sacado {
        int cod = 0;  // 0: still to be made
        QString bairro, complemento;
    };
    QHash<QString, int> sacadoDoCnpj;  // cnpj -> index into sacados
    QList<Sacado> sacados;
    QList<TituloRemessaAditivo> aCriar;  // the file's data of each sacado to be made, by index of sacados
    QList<int> indiceCriacao;
    QStringList incorretos;
    QList<RevisaoSacado> revisao;
    QList<int> revisaoDoSacado;  // review row of each sacado index, -1 none

    struct Plano {
        TituloRemessaAditivo t;
        int sacado = 0;             // index into sacados
        int indice = 0;             // into titulos
        bool alteracao = false;
        ChaveDuplicata existente;   // the title changed
    };
    QList<Plano> planos;
    planos.reserve(titulos.size());
    QHash<QString, int> planoDaChave;  // sacado index + number -> plan

    auto bloco = [](const TituloRemessaAditivo& t) {
        return t.nome + QStringLiteral("  |  Duplicata  : ") + t.duplicata + QStringLiteral("  |  \r\rVencimento : ")
               + t.vencimentoLido + QStringLiteral("  |  Valor      : ") + t.valorLido
               + QStringLiteral("  |  Emissão    : ") + t.emissaoLido;
    };

    // The contratante's titles bought so far, by sacado and number, in entry-date order.
    struct Comprado {
        QString contrato;
        QDate dataEnt;
    };
    QHash<QString, QList<Comprado>> comprados;
    {
        Consulta q(base, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, Contrato, DATA_ENT FROM Duplicat WHERE Filial = ? "
                                        "AND SISTEMA = ? AND Contratant = ? ORDER BY DATA_ENT"),
                   {a.filial, sistema, a.contratante});
        if (!q.executa(&erro)) {
            Dialogo().erro(kErroProcedimento + erro);
            return res;
        }
        while (q.proximo())
            comprados[q.valor(0).toString() + QChar(0x1e) + q.valor(1).toString()].append(
                {q.valor(2).toString(), Consulta::dataDe(q.valor(3))});
    }

    for (int it = 0; it < titulos.size(); ++it) {
        const TituloRemessaAditivo& t = titulos[it];
        if (!ValidaCgcCpf(t.cnpj))
            incorretos << QStringLiteral("Cnpj Incorreto :") + t.cnpj + QLatin1Char('-') + t.nome;
        const EnderecoSeparado e = t.numero >= 0 ? EnderecoSeparado{t.endereco, t.numero} : SeparaNumeroEndereco(t.endereco);
        int is = int(sacadoDoCnpj.value(t.cnpj, -1));
        if (is < 0) {
            Sacado s;
            Consulta q(base, QStringLiteral("SELECT Cod_Clifor, BAIRRO, COMPLEMENTO FROM Clifor WHERE Filial = ? "
                                            "AND Cod_Clifor < 490000 AND CGC = ? ORDER BY Cod_Clifor"),
                       {a.filial, t.cnpj});
            if (!q.executa(&erro)) {
                Dialogo().erro(kErroProcedimento + erro);
                return res;
            }
            if (q.proximo()) {
                s.cod = int(q.inteiro(QStringLiteral("Cod_Clifor")));
                s.bairro = q.texto(QStringLiteral("BAIRRO"));
                s.complemento = q.texto(QStringLiteral("COMPLEMENTO"));
            } else {
                TituloRemessaAditivo dados = t;
                dados.endereco = e.rua;
                aCriar << dados;
            }
            is = int(sacados.size());
            indiceCriacao << (s.cod == 0 ? int(aCriar.size()) - 1 : -1);
            sacados << s;
            sacadoDoCnpj.insert(t.cnpj, is);
            revisaoDoSacado << -1;
        }
        const Sacado& s = sacados[is];
        const QString complemento = t.complemento.isEmpty() ? s.complemento : t.complemento;
        QString rua = e.rua;
        if (!complemento.isEmpty()) {
            const int c = int(rua.indexOf(complemento));
            if (c >= 0)
                rua.remove(c, complemento.size());
            if (rua.endsWith(QLatin1Char('/')) || rua.endsWith(QLatin1Char('-')))
                rua.chop(1);
            rua = rua.trimmed();
        }
        if (revisaoDoSacado[is] < 0) {
            revisaoDoSacado[is] = int(revisao.size());
            revisao << RevisaoSacado{a.filial, sistema, s.cod, t.nome, rua, e.numero, complemento,
                                     t.bairro.isEmpty() ? s.bairro : t.bairro, t.cidade, t.endereco, t.cnpj,
                                     t.fone1, t.dddFone1, t.fone2, t.dddFone2, t.ie};
        }

        // The same number of the same sacado among the contratante's titles.
        bool nesteAditivo = false, emOutros = false;
        ChaveDuplicata existente;
        const QString chavePlano = QString::number(is) + QChar(0x1e) + t.duplicata;
        const int anterior = int(planoDaChave.value(chavePlano, -1));
        if (anterior >= 0)
            nesteAditivo = true;
        if (s.cod != 0) {
            for (const Comprado& c : comprados.value(QString::number(s.cod) + QChar(0x1e) + t.duplicata)) {
                if (c.contrato == a.codAditiv) {
                    if (!nesteAditivo)
                        existente = {a.filial, sistema, s.cod, t.duplicata, c.dataEnt};
                    nesteAditivo = true;
                } else {
                    emOutros = true;
                }
            }
        }
        const QString fim = QStringLiteral("\r\r");
        bool alteracao = false;
        if (nesteAditivo) {
            const QString texto = emOutros ? QStringLiteral("Duplicata já existe neste aditivo e também em outros :\r\rCliente : ")
                                                 + bloco(t) + fim + QStringLiteral("Deseja alterar a já existente neste aditivo?")
                                           : QStringLiteral("Duplicata já existe neste aditivo :\r\rCliente : ") + bloco(t) + fim
                                                 + QStringLiteral("Deseja alterar a já existente?");
            if (!Dialogo().confirma(texto))
                continue;
            alteracao = true;
        } else if (emOutros) {
            if (!Dialogo().confirma(QStringLiteral("Duplicata já existe em outros aditivos:\r\rCliente : ") + bloco(t) + fim
                                    + QStringLiteral("Deseja incluir mesmo assim?")))
                continue;
        }
        if (p.hoje >= t.vencimento) {
            Dialogo().mensagem(QStringLiteral("Duplicata com data de vencto igual ou inferior a data atual :\r\rCliente : ")
                               + bloco(t) + fim + QStringLiteral("REGISTRO NÃO SERÁ IMPORTADO"));
            continue;
        }
        if (anterior >= 0) {
            // A second line of a title this file already brings: its values replace the first.
            planos[anterior].t = t;
            planos[anterior].indice = it;
            continue;
        }
        Plano pl{t, is, it, alteracao, existente};
        planoDaChave.insert(chavePlano, int(planos.size()));
        planos << pl;
    }

    // One transaction: the new sacados, then each title through the aditivo's own save. The
    // save's messages wait for its end, so no dialog holds the database.
    QString erroFinal;
    {
        InteracaoAdiada guarda(true);
        GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
        if (!operacao.ativa())
            erroFinal = erro;
        auto falha = [&](const QString& texto) {
            operacao.desfaz();
            erroFinal = texto.isEmpty() ? QStringLiteral("falha ao gravar") : texto;
        };
        for (int i = 0; i < sacados.size() && erroFinal.isEmpty(); ++i) {
            if (sacados[i].cod != 0)
                continue;
            const TituloRemessaAditivo& d = aCriar[indiceCriacao[i]];
            DadosGravaClifor g;
            g.Nome = d.nome;
            g.CGC = d.cnpj;
            g.Endereco = d.endereco;
            g.Numero = QString::number(d.numero >= 0 ? d.numero : 0);
            g.Insc_est = d.ie;
            g.Telefone1 = d.fone1;
            g.DDDFone1 = d.dddFone1;
            g.Telefone2 = d.fone2;
            g.DDDFone2 = d.dddFone2;
            g.Bairro = d.bairro;
            g.Cidade = d.cidade;
            g.Estado = d.uf;
            g.Cod_CepEnd = d.cep;
            int cod = 0;
            if (!GravaCliforNaOperacao(base, QString::number(a.filial), sistema, QString(), g, &cod, &erro)) {
                falha(erro);
                break;
            }
            sacados[i].cod = cod;
            if (revisaoDoSacado[i] >= 0)
                revisao[revisaoDoSacado[i]].codClifor = cod;
        }
        Tabela novo(base, QStringLiteral("Duplicat.DB"));
        novo.defineFaixa({a.filial, sistema, -1}, {a.filial, sistema, -1});
        if (erroFinal.isEmpty() && !novo.abre(&erro))
            falha(erro);
        for (int i = 0; i < planos.size() && erroFinal.isEmpty(); ++i) {
            const Plano& pl = planos[i];
            const TituloRemessaAditivo& t = pl.t;
            if (p.mostraTitulo)
                p.mostraTitulo(pl.alteracao, QStringLiteral("Cliente : ") + t.nome + QStringLiteral("  |  Duplicata  : ")
                                                 + t.duplicata + QStringLiteral("  |  Vencimento : ") + t.vencimentoLido
                                                 + QStringLiteral("  |  Valor      : ") + t.valorLido
                                                 + QStringLiteral("  |  Emissão    : ") + t.emissaoLido,
                               i + 1, int(planos.size()));
            std::unique_ptr<Tabela> alterado;
            Tabela* titulo = &novo;
            guarda.descarta();
            if (pl.alteracao && pl.existente.codClifor != 0) {
                alterado = std::make_unique<Tabela>(base, QStringLiteral("Duplicat.DB"));
                alterado->defineFaixa(pl.existente.valores(), pl.existente.valores());
                erro.clear();
                if (!alterado->abre(&erro) || !alterado->procuraChave(pl.existente.valores()) || !alterado->edita(&erro)) {
                    res.recusados << t.duplicata + QStringLiteral(": ")
                                         + (erro.isEmpty() ? QStringLiteral("não encontrada") : erro);
                    continue;
                }
                titulo = alterado.get();
            } else {
                IniciaTituloAditivo(novo, a);
                novo.defineValor(QStringLiteral("DATA_ENT"), QVariant(p.hoje));
            }
            titulo->defineValor(QStringLiteral("DUPLICATA"), t.duplicata);
            titulo->defineValor(QStringLiteral("Cod_Clifor"), sacados[pl.sacado].cod);
            titulo->defineValor(QStringLiteral("DATA_VEN"), QVariant(t.vencimento));
            titulo->defineValor(QStringLiteral("Data_VcOri"), QVariant(t.vencimento));
            titulo->defineValor(QStringLiteral("DATA_EMI"), QVariant(t.emissao));
            titulo->defineValor(QStringLiteral("VALOR"), t.valor);
            titulo->defineValor(QStringLiteral("TDoc_Cod"), tdoc);
            titulo->defineValor(QStringLiteral("Taxa_Cobr"), taxa);
            const bool inclusao = titulo == &novo;
            if (GravaTituloAditivo(base, a, *titulo, inclusao, true).gravado) {
                ++(inclusao ? res.incluidos : res.alterados);
                res.gravados << pl.indice;
            } else {
                titulo->cancela();
                QStringList textos;
                for (const AvisoAdiado& m : guarda.pendentes())
                    textos << m.texto;
                res.recusados << t.duplicata + QStringLiteral(": ") + textos.join(QLatin1Char(' '));
            }
        }
        if (erroFinal.isEmpty() && !res.gravados.isEmpty() && p.naOperacao && !p.naOperacao(base, &erro))
            falha(erro);
        if (erroFinal.isEmpty() && !operacao.confirma(&erro))
            falha(erro);
    }
    if (!erroFinal.isEmpty()) {
        Dialogo().erro(kErroProcedimento + erroFinal + QStringLiteral("\r\rNenhum título foi importado."));
        return ResultadoImportacao();
    }
    res.gravado = true;
    if (!res.recusados.isEmpty())
        Dialogo().aviso(QStringLiteral("Títulos não importados:\r\r") + res.recusados.join(QStringLiteral("\r")));
    if (p.aposGravar && !res.gravados.isEmpty())
        p.aposGravar(res.gravados);

    if (!revisao.isEmpty()
        && Dialogo().confirma(QStringLiteral("Deseja conferir o cadastro dos clientes que foram importados, para edição?"))) {
        if (p.revisa)
            p.revisa(revisao, incorretos);
        if (Dialogo().confirma(QStringLiteral("Deseja aplicar no seu cadastro de clientes as alterações?")))
            AplicaRevisaoSacados(base, revisao, web);
    }
    Dialogo().mensagem(QStringLiteral("Ok, procedimento concluído!!!"));
    return res;
}

bool AplicaRevisaoSacados(BaseDados& base, const QList<RevisaoSacado>& linhas, bool comFones)
{
    QString erro;
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    Dialogo().iniciaProgresso(QStringLiteral("Aguarde processamento..."), int(linhas.size()));
    int feito = 0;
    bool interrompido = false;
    for (const RevisaoSacado& r : linhas) {
        if (!ok)
            break;
        // "Cancelar" undoes the whole review: no customer half changed.
        if (!Dialogo().avancaProgresso(feito)) {
            interrompido = true;
            break;
        }
        Tabela c(base, QStringLiteral("Clifor.DB"));
        c.defineFaixa({r.filial, r.codClifor}, {r.filial, r.codClifor});
        ok = c.abre(&erro);
        if (ok && c.procuraChave({r.filial, r.codClifor})) {
            ok = c.edita(&erro);
            if (ok) {
                c.defineValor(QStringLiteral("NOME"), r.nome.left(40));
                c.defineValor(QStringLiteral("ENDERECO"), r.rua.left(40));
                c.defineValor(QStringLiteral("NUMERO"), r.numero);
                c.defineValor(QStringLiteral("COMPLEMENTO"), r.complemento.left(20));
                c.defineValor(QStringLiteral("BAIRRO"), r.bairro.left(20));
                c.defineValor(QStringLiteral("CIDADE"), r.cidade.left(40));
                if (comFones) {
                    c.defineValor(QStringLiteral("TELEFONE1"), r.fone1);
                    c.defineValor(QStringLiteral("DDDFone1"), r.dddFone1);
                    c.defineValor(QStringLiteral("TELEFONE2"), r.fone2);
                    c.defineValor(QStringLiteral("DDDFone2"), r.dddFone2);
                    c.defineValor(QStringLiteral("INSC_EST"), r.ie);
                }
                ok = c.grava(&erro);
            }
        }
        ++feito;
    }
    Dialogo().terminaProgresso();
    if (ok && interrompido) {
        operacao.desfaz();
        Dialogo().mensagem(QStringLiteral("Processamento interrompido pelo usuário: nenhum cliente foi alterado."));
        return false;
    }
    if (ok)
        ok = operacao.confirma(&erro);
    if (!ok) {
        operacao.desfaz();
        Dialogo().erro(kErroProcedimento + erro);
    }
    return ok;
}
