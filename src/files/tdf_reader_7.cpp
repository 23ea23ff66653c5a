/*
 * Decodes one company file in a single forward pass and brings its old record shapes up to the
 * current model. Statements and notes go straight into the company data, while review, staff and
 * register records are first held in local arrays in their old shape. Those are converted once the
 * fields they depend on have been read, and the optional last record then decides how the period
 * dates are set. Statement fix-ups run per period inside the loop, for minor 0 alone. A read that
 * fails part-way leaves the company data partly filled.
 */
#include "files/tdf_reader_7.h"

#include "files/record_upgrades.h"
#include "model/numeric.h"
#include "model/string_table.h"

namespace nv {

using namespace Qt::StringLiterals;

namespace {

// Full-width forms of the ASCII characters (U+FF01..U+FF5E) and the ideographic blank, as a
// label typed with full-width digits holds them.
QString toHalfWidthAscii(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // The full-width block runs parallel to ASCII from "!" on, so one offset converts it: "２"
        // is U+FF12, and FF12 - FF01 + 21 = 32 hex, which is "2".
        if (u >= 0xFF01 && u <= 0xFF5E)
            result.append(QChar(static_cast<char16_t>(u - 0xFF01 + 0x21)));
        else if (u == 0x3000)
            result.append(u' ');
        else
            result.append(c);
    }
    return result;
}

void standardLabel(std::array<QString, 131>& labels, std::size_t entry) {
    // String numbers run parallel to the entries: entry 56 takes string 66.
    labels[entry] = LoadResString(10 + static_cast<int>(entry));
}

void standardPLLabel(std::array<QString, 91>& labels, std::size_t entry) {
    labels[entry] = LoadResString(200 + static_cast<int>(entry));
}

// The sum of two statement cells: each counts as its number (a text that is not a number, or an
// empty cell, as 0).  Adding texts as texts would join them ("10" + "5" = "105").
Tagged cellSum(const Tagged& a, const Tagged& b) {
    return Tagged(NumVar(a) + NumVar(b));
}

} // namespace

bool IsSonotaNumbered(QStringView text) {
    const QStringView prefix = u"その他";
    // The bare prefix carries no number, so it counts as a label of the user's own and is kept.
    if (text.size() <= prefix.size() || !text.startsWith(prefix))
        return false;
    const QString rest = toHalfWidthAscii(text.mid(prefix.size()));
    if (rest.trimmed().isEmpty())
        return false;
    return ParseNumberText(rest).has_value();
}

void FixStatements70(CompanyData& data, std::size_t slot) {
    // Must run exactly once per period read: a second run would move the already moved values
    // again.
    HojinZaimuData& z = data.HojinZaimu[slot];

    // Only numbered placeholder labels give way to the standard text; a label with any other
    // wording stays as the file has it.
    for (std::size_t entry : {56, 57, 58, 59, 60, 62, 78, 79, 80, 81, 82, 91, 92}) {
        if (IsSonotaNumbered(z.BSLabel[entry]))
            standardLabel(z.BSLabel, entry);
    }

    // The moves overlap their own sources, so all five values are copied first. Values 1, 2, 3, 4,
    // 5 in entries 54 to 58 become 9, 1, 2, 3, 0.
    const std::array<Tagged, 5> old{z.BSValue[54], z.BSValue[55], z.BSValue[56], z.BSValue[57],
                                    z.BSValue[58]};
    z.BSValue[54] = cellSum(old[3], old[4]);
    z.BSValue[55] = old[0];
    z.BSValue[56] = old[1];
    z.BSValue[57] = old[2];
    z.BSValue[58] = Tagged(std::int16_t{0});

    standardPLLabel(z.PLLabel, 30);
    standardPLLabel(z.PLLabel, 31);
    for (std::size_t entry : {34, 35, 36, 37, 38, 39, 45, 46, 52, 53, 58, 59, 60, 64, 65, 72, 75}) {
        if (IsSonotaNumbered(z.PLLabel[entry]))
            standardPLLabel(z.PLLabel, entry);
    }

    // The sum has to be taken before entry 27 is cleared, or its amount would be lost.
    z.PLValue[26] = cellSum(z.PLValue[26], z.PLValue[27]);
    z.PLValue[27] = Tagged(std::int16_t{0});
}

ReadResult ReadTdf7(QByteArrayView bytes, int minor, CompanyData& d) {
    return GuardedRead([&] {
        RecordReader r(bytes);
        FileVersionData header; // nothing else reads the 7.x header
        if (!ReadOlderHead(r, d, header))
            return ReadResult::damaged(r);

        std::array<ShinsaData7, ReviewPeriods> review;
        std::array<GijyutuData7, ReviewPeriods> staff;
        for (std::size_t slot = 0; slot < ReviewPeriods; ++slot) {
            r(d.ZaimuLineFlags[slot]), r(d.HojinZaimu[slot]), r(d.KojinZaimu[slot]), r(d.ZaimuNotes[slot]),
                r(d.PeriodInfo[slot]), r(review[slot]), r(d.ShinsaRecordFlag[slot]);
            const auto pages = ReadRosterPages<GijyutuLine7Data>(r);
            if (!pages)
                return ReadResult::damaged(r);
            d.GijyutuPages[slot] = *pages;
            r(staff[slot]);
            if (!CheckRosterShape(r, staff[slot].Roster, *pages))
                return ReadResult::damaged(r);
            r(d.AgencyInfo[slot]), r(d.BunsekiRecord[slot]);
            if (!r.ok())
                return ReadResult::damaged(r);
            // Placed after the check above, so that the lines are moved only in statements that
            // were read in full.
            if (minor == 0)
                FixStatements70(d, slot);
        }

        // The register climbs two steps, from the oldest shape to the 8.5 one and from there to
        // the current one.
        std::vector<ShokuinData7> oldest;
        if (!ReadRegister(r, oldest))
            return ReadResult::damaged(r);
        std::vector<ShokuinData85> older;
        UpgradeShokuin7(oldest, older);
        UpgradeShokuin85(older, d);

        if (!ReadTextList(r, d, false))
            return ReadResult::damaged(r);
        r(d.Tdf7Trailer);
        if (!r.ok())
            return ReadResult::damaged(r);

        for (std::size_t slot = 0; slot < ReviewPeriods; ++slot) {
            d.ShinsaRecord[slot] = UpgradeShinsa7(review[slot]);
            UpgradeGijyutu7(staff[slot], d.GijyutuPages[slot], d.GijyutuRecord[slot]);
            // Set for both minor versions, over whatever the file held in these two labels.
            d.HojinZaimu[slot].RiekiLabel[37] = LoadResString(381);
            d.HojinZaimu[slot].RiekiLabel[38] = LoadResString(382);
        }

        // From here on the read has succeeded; the trailing record is optional.
        KihonExtData ext;
        // Read into a local record, so that a missing or cut-off one leaves no half-read fields in
        // the company data.
        r(ext);
        if (r.ok()) {
            d.KihonExt = std::move(ext);
            FillPeriodDates(d);
        } else {
            InitTypeKihonExt(d);
        }
        RebuildShokuinOrder(d);
        BuildSonotaLines(d);
        return ReadResult::success();
    });
}

ReadResult ReadTdf7File(const QString& path, int minor, CompanyData& data) {
    ReadResult error;
    const auto bytes = ReadWholeFile(path, error);
    return bytes ? ReadTdf7(*bytes, minor, data) : error;
}

} // namespace nv
