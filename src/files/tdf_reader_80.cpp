#include "files/tdf_reader_80.h"

#include "files/record_upgrades.h"

namespace nv {

namespace {

bool readRegister7(RecordReader& reader, CompanyData& d) {
    std::vector<ShokuinData7> oldest;
    if (!ReadRegister(reader, oldest))
        return false;
    std::vector<ShokuinData85> older;
    UpgradeShokuin7(oldest, older);
    UpgradeShokuin85(older, d);
    return true;
}

bool readLongLayout(RecordReader& r, int minor, CompanyData& d) {
    FileVersionData header;
    if (!ReadOlderHead(r, d, header))
        return false;

    for (std::size_t slot = 0; slot < ReviewPeriods; ++slot) {
        r(d.ZaimuLineFlags[slot]), r(d.HojinZaimu[slot]), r(d.KojinZaimu[slot]), r(d.ZaimuNotes[slot]),
            r(d.PeriodInfo[slot]), r(d.ShinsaRecord[slot]), r(d.ShinsaRecordFlag[slot]);
        const auto pages = ReadRosterPages<GijyutuLineStoredData>(r);
        if (!pages)
            return false;
        d.GijyutuPages[slot] = *pages;
        r(d.GijyutuRecord[slot]);
        if (!CheckRosterShape(r, d.GijyutuRecord[slot].Roster, *pages))
            return false;
        r(d.AgencyInfo[slot]), r(d.BunsekiRecord[slot]);
    }

    if (!r.ok() || !readRegister7(r, d) || !ReadTextList(r, d, false))
        return false;
    r(d.KihonExt), r(d.KihonTexts);

    if (minor < 3) {
        std::array<GyosyuTexts80Data, 28> older;
        r(older);
        if (!r.ok())
            return false;
        CopyGyosyuTexts80(older, d);
    } else {
        r(d.GyosyuTexts);
    }
    r(d.ExtraEntries);
    if (minor < 4) {
        ShinsaAddition80Data older;
        r(older);
        if (!r.ok())
            return false;
        d.ShinsaAddition = UpgradeShinsaAddition80(older);
    } else {
        r(d.ShinsaAddition);
    }
    r(d.StoredBytes260);
    if (!r.ok())
        return false;

    if (minor == 0) {
        FillPeriodDates80(d);
        return true;
    }

    ZaimuDetailGroups84Data groups;
    DetailTexts84Data unused;
    r(d.ZaimuDetailTable), r(d.ZaimuDetailList151), r(groups), r(d.ZaimuDetailTable101),
        r(d.ZaimuDetailList101), r(d.KojinDetailTableBS), r(d.KojinDetailListBS), r(d.KojinDetailTablePL),
        r(d.KojinDetailListPL), r(unused);
    if (!r.ok())
        return false;
    FillPeriodDates(d);
    r(d.StoredBytes42);
    if (minor >= 2)
        r(d.GenkaDetail);
    if (minor >= 3)
        r(d.StoredSettings);
    if (minor >= 4)
        r(d.ShinsaExtraItems);
    if (!r.ok())
        return false;
    // These files carry no detail labels of their own: the program's labels go over whatever the
    // label cells held.
    InitZaimuLabels(d);
    CopyDetailGroups84(groups, d.ZaimuDetailGroups);
    return true;
}

// The short layout of some 8.1 files: header, basic information, three periods of statements,
// notes, settlement and agency records, KihonExt and one stored block.
bool readShortLayout81(RecordReader& r, CompanyData& d) {
    FileVersionData header;
    r(header), r(d.KihonInfo);
    for (std::size_t slot = 0; slot < ReviewPeriods; ++slot) {
        r(d.ZaimuLineFlags[slot]), r(d.HojinZaimu[slot]), r(d.KojinZaimu[slot]), r(d.ZaimuNotes[slot]),
            r(d.PeriodInfo[slot]), r(d.AgencyInfo[slot]);
    }
    r(d.KihonExt), r(d.StoredBytes42);
    return r.ok();
}

} // namespace

ReadResult ReadTdf80(QByteArrayView bytes, int minor, CompanyData& data) {
    return GuardedRead([&] {
        RecordReader reader(bytes);
        if (readLongLayout(reader, minor, data)) {
            RebuildShokuinOrder(data);
            BuildSonotaLines(data);
            return ReadResult::success();
        }
        const ReadResult first = ReadResult::damaged(reader);
        if (minor != 1)
            return first;

        // Second attempt for 8.1.  The short layout has no count or marker of its own, so almost
        // any damaged long file would pass for one; it is taken only when its last record ends
        // exactly where the file ends.
        InitAllData(data);
        RecordReader retry(bytes);
        if (!readShortLayout81(retry, data) || !retry.atEnd())
            return first;
        RebuildShokuinOrder(data);
        return ReadResult::success();
    });
}

ReadResult ReadTdf80File(const QString& path, int minor, CompanyData& data) {
    ReadResult error;
    const auto bytes = ReadWholeFile(path, error);
    return bytes ? ReadTdf80(*bytes, minor, data) : error;
}

} // namespace nv
