/*
 * Reads and writes the company part through one set of templated walks, so that a field added to a
 * walk changes both directions at once. The parts whose shape depends on the version, or that need
 * counting and checking, are handled separately between the walks: register, rosters, extra
 * entries and the two closing lists. Whole-file reading picks the layout from series and minor
 * version, reads the company part, then the added statements for the 9.x series, and rebuilds the
 * register order last. Reading stops at a failed step and reports where the reader failed.
 */
#include "files/tdf_reader_85.h"

#include "files/record_upgrades.h"

#include <algorithm>
#include <limits>

namespace nv {

namespace {

// The fixed runs of the layout, shared by the reader and the writer so that both follow one
// sequence.  `D` is CompanyData or const CompanyData.

template <class W, class D> void walkBasicEntries(W& w, D& d) {
    // The comma operator runs its operands left to right, so the order written here is the byte
    // order in the file. Swapping two of them changes the format.
    w(d.KihonInfo), w(d.PeriodDates), w(d.KihonTexts), w(d.KihonCodes);
}

template <class W, class D> void walkStatementSlots(W& w, D& d) {
    for (std::size_t p = 0; p < StatementPeriods; ++p) {
        w(d.ZaimuLineFlags[p]), w(d.HojinZaimu[p]), w(d.KojinZaimu[p]), w(d.ZaimuNotes[p]),
            w(d.PeriodInfo[p]), w(d.AgencyInfo[p]);
    }
}

template <class W, class D> void walkReviewSlotHead(W& w, D& d, std::size_t r) {
    // Stops before the roster's page count, which the reader must check, and the writer derive,
    // before the staff record follows.
    w(d.ShinsaRecord[r]), w(d.BunsekiRecord[r]), w(d.ShinsaRecordFlag[r]);
}

template <class W, class D> void walkDetailEntries(W& w, D& d) {
    w(d.ZaimuDetailTable), w(d.ZaimuDetailGroups), w(d.ZaimuDetailTable101), w(d.KojinDetailTableBS),
        w(d.KojinDetailTablePL), w(d.GenkaDetail), w(d.HankanTransferTable), w(d.RiekiDetailValues),
        w(d.KengyoDetail);
    for (std::size_t p = 0; p < StatementPeriods; ++p)
        w(d.OtherLineHojin[p]), w(d.OtherLineKojin[p]);
    w(d.StoredSettings), w(d.StoredBytes42), w(d.ShinsaExtraItems), w(d.StoredBytes44), w(d.GyosyuTexts);
}

template <class W, class D> void walkAdditionEntries(W& w, D& d) {
    w(d.ShinsaAddition), w(d.StoredBytes260);
}

template <class W, class D> void walkShinZaimuEntries(W& w, D& d, int minor) {
    w(d.ShinZaimuFlags), w(d.ShinZaimuTexts), w(d.ShinZaimuSheets);
    // The reader and the writer must be given the same minor version: with 0 these two lists take
    // no bytes at all.
    if (minor >= 1)
        w(d.NewItems21), w(d.NewItems51);
}

// The order in which the register is written: ShokuinOrder when it names every entry once.
std::vector<std::size_t> registerOrder(const CompanyData& d) {
    const std::size_t count = d.ShokuinList.size();
    std::vector<std::size_t> order;
    order.reserve(count);
    std::vector<bool> seen(count, false);
    // An order of another length can't name each entry once, so the loop below is then skipped
    // altogether.
    bool valid = d.ShokuinOrder.size() == count;
    for (std::size_t i = 0; valid && i < count; ++i) {
        const std::int32_t index = d.ShokuinOrder[i];
        // The range is tested before the entry is looked up in `seen`. With three entries, 2, 0, 1
        // passes, while 2, 0, 2 fails at its third index and the list order 0, 1, 2 is used.
        valid =
            index >= 0 && static_cast<std::size_t>(index) < count && !seen[static_cast<std::size_t>(index)];
        if (valid) {
            seen[static_cast<std::size_t>(index)] = true;
            order.push_back(static_cast<std::size_t>(index));
        }
    }
    if (!valid) {
        // Drops the indexes gathered before the bad one, which would otherwise be written twice.
        order.clear();
        for (std::size_t i = 0; i < count; ++i)
            order.push_back(i);
    }
    return order;
}

ReadResult readWholeLayout(QByteArrayView bytes, int minor, CompanyData& data, bool nineSeries) {
    return GuardedRead([&] {
        RecordReader reader(bytes);
        // keepCurPeriod stays false here, so the stored period byte is passed over and CurPeriod
        // keeps the value it had.
        CompanyPartLayout layout;
        // Only 9.3 stores the register in its current shape; 8.5 alone the short extra entries.
        layout.currentRegister = nineSeries && minor == 3;
        layout.extraEntries85 = !nineSeries && minor == 0;
        FileVersionData header;
        if (!ReadCompanyPart(reader, data, layout, header))
            return ReadResult::damaged(reader);
        if (nineSeries && !ReadShinZaimuPart(reader, data, minor))
            return ReadResult::damaged(reader);
        RebuildShokuinOrder(data);
        return ReadResult::success();
    });
}

} // namespace

bool ReadCompanyPart(RecordReader& reader, CompanyData& d, const CompanyPartLayout& layout,
                     FileVersionData& header) {
    reader(header);
    walkBasicEntries(reader, d);

    if (layout.currentRegister) {
        if (!ReadRegister(reader, d.ShokuinList))
            return false;
        // The count is taken from the list as read, which keeps the two in step.
        d.ShokuinListCount = static_cast<std::int32_t>(d.ShokuinList.size());
    } else {
        std::vector<ShokuinData85> old;
        if (!ReadRegister(reader, old))
            return false;
        UpgradeShokuin85(old, d);
    }

    walkStatementSlots(reader, d);
    for (std::size_t r = 0; r < ReviewPeriods; ++r) {
        walkReviewSlotHead(reader, d, r);
        const auto pages = ReadRosterPages<GijyutuLineStoredData>(reader);
        if (!pages)
            return false;
        // The page count is kept beside the roster as well as inside it; the check below makes
        // sure that both agree.
        d.GijyutuPages[r] = *pages;
        reader(d.GijyutuRecord[r]);
        if (!CheckRosterShape(reader, d.GijyutuRecord[r].Roster, *pages))
            return false;
    }

    walkDetailEntries(reader, d);
    if (layout.extraEntries85) {
        // The old entries are shorter, so they need their own record type: reading them in the
        // current shape would shift every field that follows.
        std::array<ExtraEntry85Data, 15> old;
        reader(old);
        if (!reader.ok())
            return false;
        for (std::size_t i = 0; i < old.size(); ++i)
            d.ExtraEntries[i] = UpgradeExtraEntry85(old[i]);
    } else {
        reader(d.ExtraEntries);
    }

    walkAdditionEntries(reader, d);
    std::uint8_t curPeriod = 0;
    // Read in either mode, because the byte is in the file and YenMode comes right after it.
    reader(curPeriod);
    if (layout.keepCurPeriod && reader.ok()) {
        // The base period is always slot 0 and this program never writes another; a file that
        // names another slot is damaged, and reading on would index past the review records.
        if (curPeriod != 0)
            reader.fail(RecordFailure::BadValue);
        d.CurPeriod = 0;
    }
    reader(d.YenMode);
    // The two lists must be read in this order, and the first failure skips the rest. A stored
    // text count of 0 is accepted here and read as one entry.
    if (!reader.ok() || !ReadTextList(reader, d, true) || !ReadGyosyuValues(reader, d))
        return false;
    reader(d.KihonRef);
    return reader.ok();
}

bool ReadShinZaimuPart(RecordReader& reader, CompanyData& d, int minor) {
    walkShinZaimuEntries(reader, d, minor);
    return reader.ok();
}

bool WriteCompanyPart(RecordWriter& w, const CompanyData& d, const FileVersionData& header) {
    // Writes current shapes only, which matches a CompanyPartLayout with its default register and
    // extra entry settings.
    w(header);
    walkBasicEntries(w, d);

    const std::vector<std::size_t> order = registerOrder(d);
    // A 32-bit count goes before the entries, as ReadRegister expects it.
    w(static_cast<std::int32_t>(order.size()));
    for (std::size_t index : order)
        w(d.ShokuinList[index]);

    walkStatementSlots(w, d);
    for (std::size_t r = 0; r < ReviewPeriods; ++r) {
        walkReviewSlotHead(w, d, r);
        // The page count is the roster's own, so that the file reads back.
        const std::int32_t pages = d.GijyutuRecord[r].Roster.count1;
        // The count is stored in 16 bits; a larger one is marked as a failure, since the cast
        // below would change its value.
        if (pages > std::numeric_limits<std::int16_t>::max())
            w.fail(RecordFailure::BadCount);
        w(static_cast<std::int16_t>(pages));
        w(d.GijyutuRecord[r]);
    }

    walkDetailEntries(w, d);
    w(d.ExtraEntries);
    walkAdditionEntries(w, d);
    w(d.CurPeriod), w(d.YenMode);

    // A text list always has at least one entry.
    w(static_cast<std::int32_t>(std::max<std::size_t>(d.TextList.size(), 1)));
    // Supplies the blank entry that the count of 1 above promises for an empty list.
    if (d.TextList.empty())
        w(TextListData{});
    for (const TextListData& entry : d.TextList)
        w(entry);

    const std::size_t values = std::max<std::size_t>(d.GyosyuValueList.size(), 1);
    if (values - 1 > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        w.fail(RecordFailure::BadCount);
    // The file holds the index of the last entry, not the number of entries: five entries are
    // stored as 4, and an empty list as 0 followed by one blank entry.
    w(static_cast<std::int16_t>(values - 1));
    if (d.GyosyuValueList.empty())
        w(GyosyuValueData{});
    for (const GyosyuValueData& entry : d.GyosyuValueList)
        w(entry);

    w(d.KihonRef);
    return w.ok();
}

bool WriteShinZaimuPart(RecordWriter& w, const CompanyData& d, int minor) {
    walkShinZaimuEntries(w, d, minor);
    return w.ok();
}

ReadResult ReadTdf85(QByteArrayView bytes, int minor, CompanyData& data) {
    // Within this series the minor version decides only the shape of the extra entries.
    return readWholeLayout(bytes, minor, data, false);
}

ReadResult ReadTdf90(QByteArrayView bytes, int minor, CompanyData& data) {
    // Here the minor version decides both the register's shape (3) and whether the new item lists
    // follow (1 or more).
    return readWholeLayout(bytes, minor, data, true);
}

ReadResult ReadTdf85File(const QString& path, int minor, CompanyData& data) {
    ReadResult error;
    const auto bytes = ReadWholeFile(path, error);
    return bytes ? ReadTdf85(*bytes, minor, data) : error;
}

ReadResult ReadTdf90File(const QString& path, int minor, CompanyData& data) {
    ReadResult error;
    const auto bytes = ReadWholeFile(path, error);
    return bytes ? ReadTdf90(*bytes, minor, data) : error;
}

} // namespace nv
