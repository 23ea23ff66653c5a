#pragma once

// The print dialog answered as a test tells it: into the PDF file `outputFile`, with the pages,
// copies, collation and orientation the test sets (each left as the dialog offered it while 0, or
// -1 for the collation), or cancelled when `result` is not 1.  It keeps what it was offered.

#include "frame/print/print_dialog.h"
#include "frame/print/printer_settings.h"

#include <QString>

#include <cstdint>

namespace nv::test {

class PdfPrintDialog : public PrintDialogRunner {
public:
    std::int32_t show(QWidget*, std::int32_t, PrintDialogState& state) override {
        ++shown;
        offeredTo = state.ToPage;
        if (result != 1)
            return result;
        if (from > 0)
            state.FromPage = from;
        if (to > 0)
            state.ToPage = to;
        if (copies > 0)
            state.settings->Copies = copies;
        if (collate >= 0)
            state.settings->Collate = collate == 1;
        if (orientation > 0)
            state.settings->Orientation = orientation;
        state.settings->DeviceName = PdfDeviceName;
        state.settings->OutputFile = outputFile;
        return result;
    }

    std::int32_t result = 1;
    std::int32_t from = 0, to = 0;
    std::int16_t copies = 0;
    int collate = -1;
    std::int16_t orientation = 0;
    QString outputFile;
    int shown = 0;
    std::int32_t offeredTo = 0;
};

// Pages 1 to 1, one copy, collated: where a test sets only what it changes.
struct OnePagePdfPrintDialog : PdfPrintDialog {
    OnePagePdfPrintDialog() {
        from = 1;
        to = 1;
        copies = 1;
        collate = 1;
    }
};

} // namespace nv::test
