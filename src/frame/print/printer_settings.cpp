/*
 * Carries printer settings from Qt's printer list into the print dialog's state, and from there to
 * a QPrinter or a preview. LoadPrinterSettings builds the record, TakeProgramPaper loads it on
 * first need and puts the program's paper in, and the two Apply functions hand it on. Papers
 * travel as Windows paper codes, where 0 or less means no known paper. Duplex, ColorMode and
 * PaperBin count from 1.
 */
#include "frame/print/printer_settings.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <limits>

namespace nv {

// Every code gives a usable size: zero, negative and unknown codes all become A4.
QPageSize PageSizeOfCode(int code) {
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (code <= 0 || (id == QPageSize::Custom)) {
        return QPageSize(QPageSize::A4);
    }
    return QPageSize(id);
}

// Qt returns 0 for a size that has no Windows code, so callers test for a positive result.
std::int16_t CodeOfPageSize(const QPageSize& size) {
    return static_cast<std::int16_t>(size.windowsId());
}

QList<PaperChoice> PdfPapers() {
    return StandardPapers();
}

QList<PaperChoice> StandardPapers() {
    QList<PaperChoice> papers;
    for (const std::int16_t code :
         {PaperCode::A4, PaperCode::A3, PaperCode::A5, PaperCode::B4, PaperCode::B5, PaperCode::Letter}) {
        papers.append({PageSizeOfCode(code).name(), code});
    }
    return papers;
}

namespace {

PrinterSettingsData PdfSettings() {
    PrinterSettingsData settings;
    settings.DeviceName = PdfDeviceName;
    settings.Papers = PdfPapers();
    return settings;
}

} // namespace

// An empty name means the default printer. If no printer is found, the PDF settings are returned,
// so DeviceName can differ from the name asked for.
PrinterSettingsData LoadPrinterSettings(const QString& name) {
    if (name == PdfDeviceName) {
        return PdfSettings();
    }
    const QPrinterInfo info =
        name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        return PdfSettings();
    }
    PrinterSettingsData settings;
    settings.DeviceName = info.printerName();
    for (const QPageSize& size : info.supportedPageSizes()) {
        const std::int16_t code = CodeOfPageSize(size);
        // Papers are chosen by code, so a size without one could not be selected and is left out.
        if (code > 0) {
            settings.Papers.append({size.name(), code});
        }
    }
    settings.PaperSize = CodeOfPageSize(info.defaultPageSize());
    // A printer without a driver (a raw queue, as shared printers often are) names no papers and
    // no paper of its own: it is offered the standard papers, A4 first.
    if (settings.Papers.isEmpty()) {
        settings.Papers = StandardPapers();
    }
    // This has to follow the filling of Papers above, since front() needs an entry. With A3 and A4
    // listed in that order, the first line picks A3 and the loop then changes it to A4.
    if (settings.PaperSize <= 0) {
        settings.PaperSize = settings.Papers.front().code;
        for (const PaperChoice& paper : std::as_const(settings.Papers)) {
            if (paper.code == PaperCode::A4) {
                settings.PaperSize = PaperCode::A4;
            }
        }
    }
    // Built only to read its paper source; PaperBin stores Qt's enum value plus 1, which
    // ApplyPrintDlgToPrinter takes off again.
    QPrinter printer(info);
    // Qt names no paper sources of a printer here: the source list stays empty and disabled.
    settings.PaperBin = static_cast<std::int16_t>(static_cast<int>(printer.paperSource()) + 1);
    settings.Duplex = static_cast<std::int16_t>(info.defaultDuplexMode() == QPrinter::DuplexNone ? 1 : 2);
    settings.ColorMode = static_cast<std::int16_t>(info.defaultColorMode() == QPrinter::Color ? 2 : 1);
    return settings;
}

void TakeProgramPaper(PrintDialogState& pdlg, std::int32_t paper) {
    if (!pdlg.settings) {
        pdlg.settings = LoadPrinterSettings();
    }
    // Checked before narrowing to 16 bits: 70000 would otherwise wrap to 4464 and could pass for
    // another paper. The settings are already loaded by now, so they exist even after this return.
    if (paper <= 0 || paper > std::numeric_limits<std::int16_t>::max()) {
        return;
    }
    PrinterSettingsData& settings = *pdlg.settings;
    const auto code = static_cast<std::int16_t>(paper);
    // An empty paper list accepts any code; otherwise a paper the printer does not offer leaves
    // its present PaperSize alone.
    const bool offered = settings.Papers.isEmpty() ||
                         std::any_of(settings.Papers.cbegin(), settings.Papers.cend(),
                                     [code](const PaperChoice& choice) { return choice.code == code; });
    if (offered) {
        settings.PaperSize = code;
    }
}

void ApplyPrintDlgToPrinter(const PrinterSettingsData& settings, QPrinter& printer) {
    // The name is set only if that printer is available; otherwise the QPrinter keeps the one it
    // has.
    if (printer.printerName() != settings.DeviceName) {
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
            if (info.printerName() == settings.DeviceName) {
                printer.setPrinterName(settings.DeviceName);
                break;
            }
        }
    }
    const QPageLayout::Orientation orientation =
        settings.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (printer.pageLayout().orientation() != orientation) {
        printer.setPageOrientation(orientation);
    }
    if (CodeOfPageSize(printer.pageLayout().pageSize()) != settings.PaperSize && settings.PaperSize > 0) {
        printer.setPageSize(PageSizeOfCode(settings.PaperSize));
    }
    // Fixed at one copy, as in ApplyPrintDlgToPreview, so the device does not repeat the job by
    // itself.
    printer.setCopyCount(1);
    // 1 is single-sided, 2 long edge and anything higher short edge; below 1 the printer's own
    // mode stays.
    if (settings.Duplex >= 1) {
        const QPrinter::DuplexMode mode = settings.Duplex == 1   ? QPrinter::DuplexNone
                                          : settings.Duplex == 2 ? QPrinter::DuplexLongSide
                                                                 : QPrinter::DuplexShortSide;
        if (printer.duplex() != mode) {
            printer.setDuplex(mode);
        }
    }
    if (settings.PrintQuality > 0 && printer.resolution() != settings.PrintQuality) {
        printer.setResolution(settings.PrintQuality);
    }
    if (settings.ColorMode >= 1) {
        const QPrinter::ColorMode mode = settings.ColorMode == 2 ? QPrinter::Color : QPrinter::GrayScale;
        if (printer.colorMode() != mode) {
            printer.setColorMode(mode);
        }
    }
    // Both sides are compared counting from 1, so a PaperBin of 1 sets the enum value 0; a
    // PaperBin below 1 changes nothing.
    const int currentBin = static_cast<int>(printer.paperSource()) + 1;
    if (currentBin >= 1 && settings.PaperBin >= 1 && currentBin != settings.PaperBin) {
        printer.setPaperSource(static_cast<QPrinter::PaperSource>(settings.PaperBin - 1));
    }
}

void ApplyPrintDlgToPreview(const PrinterSettingsData& settings, PreviewDeviceSettings& target) {
    target.Device = settings.DeviceName;
    // The preview counts from 0: portrait 1 becomes 0 and landscape 2 becomes 1.
    target.Orientation = settings.Orientation - 1;
    target.PaperSize = settings.PaperSize;
    target.Copies = 1;
    if (settings.Duplex >= 1) {
        target.Duplex = settings.Duplex;
    }
    target.PrintQuality = settings.PrintQuality;
    if (settings.ColorMode >= 1) {
        target.ColorMode = settings.ColorMode;
    }
    target.PaperBin = settings.PaperBin;
}

} // namespace nv
