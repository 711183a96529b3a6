#pragma once
// The program's own regional settings, set in this process only: the desktop's settings are
// never touched. Dates are dd/MM/yyyy and times HH:mm:ss whatever the user's locale is.

#include <QDate>
#include <QString>
#include <QTime>

inline constexpr const char* FormatoDataCurta = "dd/MM/yyyy";
inline constexpr const char* FormatoHora = "HH:mm:ss";
inline constexpr char SeparadorData = '/';
inline constexpr char SeparadorHora = ':';

// Makes Brazilian Portuguese the process's default locale (dates dd/MM/yyyy in date widgets,
// decimal comma) and leaves the formats above in force for the program's own texts.
void AjustaConfiguracaoRegional();

// Date and time in the formats above ("" for an invalid date or time).
QString TextoData(const QDate& d);
// "dd de mmmm de yyyy" with the Portuguese month name in lower case ("05 de março de 2005").
QString TextoDataExtenso(const QDate& d);
