#include "core/Formata.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Formata, CamposComoFormat)
{
    struct Caso {
        const char* formato;
        std::function<void(Formata&)> campo;
        QByteArray bytes;
    } casos[] = {
        {"%5d", [](Formata& f) { f.inteiro(42, 5); }, "   42"},
        {"%-5d", [](Formata& f) { f.inteiro(42, -5); }, "42   "},
        {"%.6d", [](Formata& f) { f.inteiro(42, 0, 6); }, "000042"},
        {"%10.10d", [](Formata& f) { f.inteiro(7, 10, 10); }, "0000000007"},
        {"%5.3d negative", [](Formata& f) { f.inteiro(-7, 5, 3); }, " -007"},
        {"%3d wider", [](Formata& f) { f.inteiro(123456, 3); }, "123456"},
        {"%d smallest", [](Formata& f) { f.inteiro(INT64_MIN); }, "-9223372036854775808"},
        {"%12.0n", [](Formata& f) { f.numero(int64_t(1234567), 12); }, "   1.234.567"},
        {"%.0n negative", [](Formata& f) { f.numero(int64_t(-1000)); }, "-1.000"},
        {"%.0n below a thousand", [](Formata& f) { f.numero(int64_t(999)); }, "999"},
        {"%14.2n", [](Formata& f) { f.numero(Dinheiro::deDecimos4(12345678912), 14, 2); }, "  1.234.567,89"},
        {"%.2n negative", [](Formata& f) { f.numero(Dinheiro::deDecimos4(-12345), 0, 2); }, "-1,23"},
        {"%.2n half a cent", [](Formata& f) { f.numero(Dinheiro::deDecimos4(50), 0, 2); }, "0,01"},
        {"%6.2n negative to zero", [](Formata& f) { f.numero(Dinheiro::deDecimos4(-40), 6, 2); }, "  0,00"},
        {"%.0n money", [](Formata& f) { f.numero(Dinheiro::deDecimos4(12345678), 0, 0); }, "1.235"},
        {"%.4n", [](Formata& f) { f.numero(Dinheiro::deDecimos4(12345678), 0, 4); }, "1.234,5678"},
        {"%.2n largest", [](Formata& f) { f.numero(Dinheiro::deDecimos4(INT64_MAX)); }, "922.337.203.685.477,58"},
        {"%12.2f", [](Formata& f) { f.decimal(Dinheiro::deDecimos4(12345678912), 12, 2); }, "  1234567,89"},
        {"date", [](Formata& f) { f.data(QDate(2026, 1, 5)); }, "05/01/2026"},
        {"date left", [](Formata& f) { f.data(QDate(2026, 1, 5), -12); }, "05/01/2026  "},
        {"empty date", [](Formata& f) { f.data(QDate(), 10); }, "          "},
        {"%-6s", [](Formata& f) { f.texto(QStringLiteral("AÇÃO"), -6); }, "A\xC7\xC3O  "},
        {"%6s", [](Formata& f) { f.texto(QStringLiteral("AÇÃO"), 6); }, "  A\xC7\xC3O"},
        {"cut", [](Formata& f) { f.texto(QStringLiteral("ABCDEFGH"), -3); }, "ABC"},
        {"cut ascii", [](Formata& f) { f.texto("ABCDEFGH", 3); }, "ABC"},
        {"code page", [](Formata& f) { f.texto(QString::fromUtf8("€ 日 😀")); }, "\x80 ? ?"},
        {"chained", [](Formata& f) { f.inteiro(12345, 9, 9).texto("-A"); }, "000012345-A"},
        {"rule", [](Formata& f) { f.repete('-', 3).repete('=', 0); }, "---"},
    };
    Formata f;
    for (const Caso& c : casos) {
        c.campo(f.limpa());
        EXPECT_EQ(f.bytes(), c.bytes) << c.formato;
    }
    f.limpa().texto(QStringLiteral("AÇÃO"));
    EXPECT_EQ(f.emTexto(), QStringLiteral("AÇÃO"));
}

}  // namespace
