#pragma once

// The printer settings the user chose in the print dialog, kept for the whole session (printer,
// paper, bin, orientation and the like), the page range of the last print dialog, and their
// transfer to a printer or to a preview.

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class QPrinter;
class QPageSize;

namespace nv {

// The output that writes a PDF file in place of a printer; offered beside the printers.
inline const QString PdfDeviceName = QStringLiteral("PDF に保存");

// Paper-size codes of the settings (the Windows paper codes).
namespace PaperCode {
inline constexpr std::int16_t Letter = 1;
inline constexpr std::int16_t A3 = 8;
inline constexpr std::int16_t A4 = 9;
inline constexpr std::int16_t A5 = 11;
inline constexpr std::int16_t B4 = 12;
inline constexpr std::int16_t B5 = 13;
} // namespace PaperCode

struct PaperChoice {
    QString name;
    std::int16_t code = 0;
    friend bool operator==(const PaperChoice&, const PaperChoice&) = default;
};

struct PrinterSettingsData {
    QString DeviceName;
    std::int16_t Orientation = 1; // 1 portrait, 2 landscape
    std::int16_t PaperSize = PaperCode::A4;
    std::int16_t PaperBin = 0;
    std::int16_t Copies = 1;
    bool Collate = true;
    std::int16_t Duplex = 0;       // 0 unknown, 1 simplex, 2 long edge, 3 short edge
    std::int16_t PrintQuality = 0; // dots per inch when above 0
    std::int16_t ColorMode = 0;    // 0 unknown, 1 monochrome, 2 colour
    QList<PaperChoice> Papers;     // the paper sizes the device offers
    QList<PaperChoice> Bins;       // its paper sources
    QString OutputFile;            // the file of the PDF output
    friend bool operator==(const PrinterSettingsData&, const PrinterSettingsData&) = default;
};

// The print dialog's state for the session: its page range and the printer settings, missing
// until a printer was loaded.
struct PrintDialogState {
    std::int32_t FromPage = 1;
    std::int32_t ToPage = 1;
    std::int32_t MinPage = 1;
    std::int32_t MaxPage = 10000;
    std::optional<PrinterSettingsData> settings;
};

// The settings of printer `name` (its papers and bins included); the system's default printer
// when `name` is empty; the PDF output when there is no such printer or `name` is the PDF output.
// A printer that names no papers gets the standard papers, and A4 where it names no paper of its
// own.
PrinterSettingsData LoadPrinterSettings(const QString& name = {});
// The standard papers: A4, A3, A5, B4, B5 and Letter, in this order.
QList<PaperChoice> StandardPapers();
// The papers the PDF output offers: the standard papers.
QList<PaperChoice> PdfPapers();

// Puts the program's paper (a paper code; nothing for 0 or less) into the print dialog's
// settings, loading the default printer's first when none are held.  A printer that does not
// offer that paper keeps its own.
void TakeProgramPaper(PrintDialogState& pdlg, std::int32_t paper);

// A paper code as a page size, and back (A4 for an unknown code; 0 for a size without a code).
QPageSize PageSizeOfCode(int code);
std::int16_t CodeOfPageSize(const QPageSize& size);

// Copies the settings to `printer`, each step on its own: the printer itself when one of that
// name is installed, orientation, paper, one copy (the job makes the copies), duplex and colour
// mode when set, quality, and the bin when the printer has one set.
void ApplyPrintDlgToPrinter(const PrinterSettingsData& settings, QPrinter& printer);

// What a preview holds of the printer settings (orientation 0 portrait, 1 landscape).
struct PreviewDeviceSettings {
    QString Device;
    int Orientation = 0;
    std::int16_t PaperSize = PaperCode::A4;
    std::int16_t Copies = 1;
    std::int16_t Duplex = 0;
    std::int16_t PrintQuality = 0;
    std::int16_t ColorMode = 0;
    std::int16_t PaperBin = 0;
    friend bool operator==(const PreviewDeviceSettings&, const PreviewDeviceSettings&) = default;
};

void ApplyPrintDlgToPreview(const PrinterSettingsData& settings, PreviewDeviceSettings& target);

} // namespace nv
