// Fuzz target of the company data file reader: the bytes of a ".tdf" file go through the steps of
// ReadCompanyFile without the file — the header probe, the reader of the file's generation, the
// sums of the detailed statements and the completion steps.

#include "files/company_file_loader.h"
#include "files/detail_aggregation.h"
#include "files/file_probe.h"
#include "files/tdf_reader_7.h"
#include "files/tdf_reader_80.h"
#include "files/tdf_reader_85.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

using namespace Qt::StringLiterals;

namespace {

// The loader reads every file into a fresh CompanyData.  The record is about 2 MB; building one for
// every input would take most of the run's time, so one record is kept and set back to the fresh
// state (a copy of a fresh record) before each input.
nv::CompanyData& freshCompany() {
    static const auto fresh = std::make_unique<const nv::CompanyData>();
    static const auto data = std::make_unique<nv::CompanyData>();
    *data = *fresh;
    return *data;
}

template <class Step> void bestEffort(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

// The loader's reading of one file, over its bytes.
void readCompany(QByteArrayView bytes) {
    using namespace nv;
    using namespace nv::TdfFormat;
    const std::optional<FileVersionData> header = ReadFileVersion(bytes);
    if (!header || header->FileKind.left(6).compare(u"Taliso"_s, Qt::CaseInsensitive) != 0)
        return;
    const int format = TdfFormatOf(header->MajorVersion, header->MinorVersion).code;
    // Refused, or the oldest formats, which only the converter reads (not present here).
    if (format < V70)
        return;

    CompanyData& data = freshCompany();
    ReadResult read;
    if (format == V70 || format == V71) {
        read = ReadTdf7(bytes, format - V70, data);
    } else if (format >= V80 && format <= V84) {
        read = ReadTdf80(bytes, format - V80, data);
    } else if (format == V85 || format == V86) {
        read = ReadTdf85(bytes, format - V85, data);
        bestEffort([&] { CalcZaimuDetails(data); });
    } else if (format >= V90 && format <= V93) {
        read = ReadTdf90(bytes, format - V90, data);
        bestEffort([&] { CalcZaimuDetails(data); });
    } else {
        return;
    }
    if (!read.ok)
        return;
    CompleteLoadedData(data, format);
    static_cast<void>(IsJuly2006Statements(data));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    // As ReadCompanyFile does: running out of memory or any other exception is a failed load.
    try {
        readCompany(bytes);
    } catch (const std::bad_alloc&) {
    } catch (...) {
    }
    return 0;
}
