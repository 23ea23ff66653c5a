#pragma once

// The company data file layout of versions 8.5, 8.6 and 9.0 to 9.3.  Its first part (entries 1
// to 34: header, basic information, register, five periods of statements, three periods of
// review records and rosters, the detailed statements, the stored blocks, the text and per-trade
// value lists) is also the company part of the simulation file, so it is offered here for both
// directions; the 9.x files add the statements of the July-2006 format after it.

#include "files/file_probe.h"
#include "files/record_io.h"
#include "files/tdf_reader_common.h"
#include "model/company_data.h"

#include <QByteArrayView>
#include <QString>

namespace nv {

// How the company part stores the shapes that changed within the generation.
struct CompanyPartLayout {
    // 9.3 files and the simulation file store the register in its current shape; 8.5 to 9.2 in
    // the shape with eight texts (upgraded after the read).
    bool currentRegister = true;
    // 8.5 files store the fifteen extra entries with three texts each.
    bool extraEntries85 = false;
    // The byte before YenMode is CurPeriod in the simulation file; company files' readers skip it.
    bool keepCurPeriod = false;
};

// Reads the company part into `data` (which the caller has reset); `header` receives entry 1,
// read without a test.  False when the bytes are damaged (see reader.failure()).
bool ReadCompanyPart(RecordReader& reader, CompanyData& data, const CompanyPartLayout& layout,
                     FileVersionData& header);
// Entries 35 to 39 of 9.x files: the July-2006 statements, and for minor 1 or more the two lists
// of new items.
bool ReadShinZaimuPart(RecordReader& reader, CompanyData& data, int minor);

// Writes the company part in the current shapes: the register in the order of ShokuinOrder (in
// list order when that is not an order of the whole register), every count taken from the list
// it counts so that the file reads back.
bool WriteCompanyPart(RecordWriter& writer, const CompanyData& data, const FileVersionData& header);
bool WriteShinZaimuPart(RecordWriter& writer, const CompanyData& data, int minor);

// The readers of whole files.  `minor` is 0 or 1 for 8.5 and 8.6, 0 to 3 for 9.0 to 9.3.  They
// read into `data` as the loader has reset it and run the upgrades and RebuildShokuinOrder; they
// show nothing.
ReadResult ReadTdf85(QByteArrayView bytes, int minor, CompanyData& data);
ReadResult ReadTdf90(QByteArrayView bytes, int minor, CompanyData& data);
ReadResult ReadTdf85File(const QString& path, int minor, CompanyData& data);
ReadResult ReadTdf90File(const QString& path, int minor, CompanyData& data);

} // namespace nv
