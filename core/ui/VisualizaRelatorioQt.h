#pragma once
// The window side of the banded reports: the preview (QPrintPreviewDialog) with its print
// button, printing on a QPrinter, and the desktop's opening of web addresses. Installed into
// the domain layer when the window library loads.

class QPrinter;
class QWidget;
class RelatorioBandas;

// Paints every page of the report on the printer, one sheet per page.
bool ImprimeRelatorioNaImpressora(RelatorioBandas& relatorio, QPrinter& impressora);
// Modal preview of the report; its print button prints on the chosen printer.
// True when the report was printed from the preview.
bool MostraPreviaRelatorio(RelatorioBandas& relatorio, QWidget* pai = nullptr);
