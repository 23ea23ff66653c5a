// Fuzz target of the simulation file reader (ReadTsf).  A file that reads must also save: its
// contents are written again with WriteTsf, and that file must read back.  (The saved bytes are not
// compared with a second save: a damaged text, an undecodable lead byte just before a character
// that code page 932 holds twice, changes on every trip through the text codec.)

#include "files/record_io.h"
#include "files/simulation_file.h"
#include "simulation/core/simulation_state.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "simulation file round trip: %s\n", what);
    std::abort();
}

// The reader starts from a fresh CompanyData.  The record is about 2 MB; building one for every
// read would take most of the run's time, so each read borrows a kept record, set back to the
// fresh state (a copy of a fresh record), and gives it back afterwards.
class FreshCompany {
public:
    FreshCompany(std::unique_ptr<nv::CompanyData>& kept, nv::TsfContents& contents)
        : m_kept(kept), m_contents(contents) {
        static const auto fresh = std::make_unique<const nv::CompanyData>();
        if (!m_kept)
            m_kept = std::make_unique<nv::CompanyData>();
        *m_kept = *fresh;
        m_contents.Company = std::move(m_kept);
    }
    ~FreshCompany() { m_kept = std::move(m_contents.Company); }
    FreshCompany(const FreshCompany&) = delete;
    FreshCompany& operator=(const FreshCompany&) = delete;

private:
    std::unique_ptr<nv::CompanyData>& m_kept;
    nv::TsfContents& m_contents;
};

// The bytes a save of `contents` writes.
QByteArray saved(const nv::TsfContents& contents) {
    nv::SimulationState state;
    nv::InitSimSets(state);
    nv::RestoreSnapshots(state, contents.KojiSelSnapshot, contents.KoteiSnapshot);
    nv::RecordWriter writer;
    if (!nv::WriteTsf(writer, *contents.Company, contents.Work, contents.ZeigakuSheet, state,
                      contents.RirekiFile, contents.TsfTrailer))
        fail("a file that reads cannot be written");
    return writer.takeBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<nv::CompanyData> keptFirst;
    static std::unique_ptr<nv::CompanyData> keptAgain;

    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    nv::TsfContents contents;
    const FreshCompany first(keptFirst, contents);
    if (!nv::ReadTsf(bytes, contents).ok)
        return 0;

    const QByteArray written = saved(contents);
    nv::TsfContents again;
    const FreshCompany second(keptAgain, again);
    if (!nv::ReadTsf(written, again).ok)
        fail("a saved file does not read back");
    return 0;
}
