#pragma once

// The program's settings in memory (options, tax rates, print margins, the author's contact data,
// the start-up lock) and the routines that load and save them.  A default-constructed
// AppSettings holds what the program holds before anything is loaded: zero, False and empty;
// the defaults of a fresh installation are applied by LoadSettings for each missing value.

#include "model/tax_sheet.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>

namespace nv {

inline constexpr int PrintItemCount = 6; // corner items of the result notice
inline constexpr int SimPrintCount = 12; // one per simulation kind
inline constexpr int GColorCount = 25;   // colours of the result notice
inline constexpr int TaiMaxCount = 4;    // upper limits of the automatic balance-sheet runs
inline constexpr int SonMinCount = 8;    // lower limits of the automatic profit-and-loss runs
inline constexpr int FractionCount = 2;  // roundings of the average completed amounts

// A corner item printed on the result notice: 0 company name, 1 review date, 2 date of making,
// 3 author, 4 and 5 free items.
struct PrintItemSetting {
    bool DataPrt = false;         // print the item
    QString Naiyou;               // the item's text (items 4 and 5; the others come from the data)
    std::int16_t PrtPosition = 0; // corner: 0 top left, 1 bottom left, 2 top right, 3 bottom right
    friend bool operator==(const PrintItemSetting&, const PrintItemSetting&) = default;
};

// The paper of a user who never chose one: A4 (in the Windows paper codes of PaperSize).
inline constexpr std::int32_t DefaultPaperSize = 9;

// Print settings of one simulation kind.
struct SimPrintSetting {
    QString SimName; // report title
    // Kept and saved, never applied: its stored codes (3, and 0 for kinds 5 and 9) are not the
    // Windows paper codes of PaperSize, in which 3 is tabloid.
    std::int32_t SimPaperSize = 0;
    std::int32_t SimOrient = 0; // 0 portrait, 1 landscape
    std::int32_t SimRow = 0;    // rows per printed page
    friend bool operator==(const SimPrintSetting&, const SimPrintSetting&) = default;
};

struct AppOptionsData {
    bool OpenDlg = false;  // "open" without a file shows the program's own file chooser
    bool SaveDlg = false;  // kept and edited; nothing reads it
    QString DataPath;      // the usual data folder, normally with a trailing "/"
    bool RankView = false; // simulation results show the bidding-rank letter beside P
    // The data checks offered before the result notice.
    bool SiChk = false;
    bool RiChk = false; // kept only
    bool MiChk = false;
    bool GenChk = false;
    bool KenChk = false;
    bool JikoChk = false;
    bool KojidakaChk = false;
    bool HikiChk = false;
    bool KoteiChk = false;
    bool FusaiChk = false;
    std::array<std::int32_t, GColorCount> GColor{}; // colour values 0x00BBGGRR, or a system colour
    bool ChkText = false;                           // numbers in the notice's tables take the chart colour
    std::array<PrintItemSetting, PrintItemCount> PrintItem;
    std::array<SimPrintSetting, SimPrintCount> SimPrint;
    std::int16_t Tani = 0; // fineness of the steps of the automatic simulation limits
    std::array<std::int16_t, TaiMaxCount> TaiMax{};
    std::array<std::int16_t, SonMinCount> SonMin{};
    // Rounding of the average completed amounts: 0 up, 1 down, 2 half.  [0] the average of the two
    // periods before the base settlement, [1] the final average.
    std::array<std::int32_t, FractionCount> Fraction{};
    std::int32_t KankoCalc = 0; // three-year average: 0 sum of per-trade averages, 1 average of totals
    std::int32_t SaleFlg = 0;   // sales: 0 completed construction plus side business, 1 total sales
    bool StartUpDlg = false;    // kept and edited; nothing reads it
    friend bool operator==(const AppOptionsData&, const AppOptionsData&) = default;
};

// The tax rates in percent, as the texts of the section "Tax".  Each text is the shortest form of
// the rate with at most seven significant digits ("30", "12.3", "0.48"), which is exact when
// parsed as a decimal; an empty text is a rate of 0.  Index with TaxRateIndex.
using TaxRateTexts = std::array<QString, TaxRateCount>;

namespace TaxRateIndex {
inline constexpr std::size_t HojinZei0 = 0; // corporation tax, capital over 100 million yen
inline constexpr std::size_t HojinZei1 = 1; // capital up to 100 million yen, income up to 8 million a year
inline constexpr std::size_t HojinZei2 = 2; // capital up to 100 million yen, income over 8 million a year
inline constexpr std::size_t KenminZei = 3; // prefectural inhabitant tax
inline constexpr std::size_t SiminZei = 4;  // municipal inhabitant tax
inline constexpr std::size_t JigyoZei0 = 5; // enterprise tax JigyoZei0 .. JigyoZei9 at 5 .. 14
} // namespace TaxRateIndex

// The canonical settings text of a tax rate typed or read as `text`: the rate as a 32-bit float,
// written back with at most seven significant digits.  Empty when `text` is not a number.
QString TaxRateText(QStringView text);

// The rates as the tax calculation uses them; an empty or unreadable text is a rate of 0.
TaxRates TaxRatesFromTexts(const TaxRateTexts& texts);

// Print margins in 1/100 mm.
struct PrintMarginsData {
    std::int32_t MarginLeft = 0;
    std::int32_t MarginTOP = 0;
    std::int32_t MarginRight = 0;
    std::int32_t MarginBottom = 0;
    friend bool operator==(const PrintMarginsData&, const PrintMarginsData&) = default;
};

// The author's contact data, shared with the maker's document program.
struct AuthorInfoData {
    std::array<QString, 2> YubinNo; // postcode in two parts
    QString Address;
    QString KaisyaName; // office
    QString SyokuName;  // department
    QString Namae;      // name
    std::array<QString, 3> TelNo;
    std::array<QString, 3> FaxNo;
    QString Mail;
    std::array<QString, 3> OtherName; // captions of three extra items
    std::array<QString, 3> Other;     // their values
    friend bool operator==(const AuthorInfoData&, const AuthorInfoData&) = default;
};

// The start-up lock.  The settings never hold the password itself: PasswordHash is the salted
// hash made by the lock (empty when no password is set) and is stored as it is.
struct PasswordInfoData {
    bool UsePass = false; // ask for the password at start-up
    QString PasswordHash;
    friend bool operator==(const PasswordInfoData&, const PasswordInfoData&) = default;
};

// The frame's settings: everything the settings store loads and saves as records.
struct AppSettings {
    AppOptionsData AppOptions;
    TaxRateTexts TaxRates;
    PrintMarginsData PrintMargins;
    // The paper of every printed page, a Windows paper code (9 A4, 8 A3, 12 B4, ...), chosen in
    // any page setup; kept in the section "PrinterSet" beside the margins.
    std::int32_t PaperSize = 0;
    AuthorInfoData AuthorInfo;
    PasswordInfoData PasswordInfo;
    friend bool operator==(const AppSettings&, const AppSettings&) = default;
};

// Defaults of a fresh installation, used for missing or empty values.
std::int32_t DefaultGColor(int index);
QString DefaultSimName(int kind);
std::int32_t DefaultSimPaperSize(int kind);
std::int32_t DefaultSimOrient(int kind);
std::int32_t DefaultSimRow(int kind);
// The data folder when neither this program nor the statement-preparation program names one:
// the folder "Talisoデータ" in the user's documents (created when missing), else the documents
// folder itself; the parent of the program folder when there is no documents folder.  With a
// trailing "/".
QString DefaultDataPath();

// Loading never fails: a missing or empty value takes its default, and a value that is not of its
// field's type leaves the field as it was.  The savers write every value of their records as
// text and return false when the settings could not be written; what is on disk is then as it
// was before the failed key.

// The lock settings, the options (with the shared options of the statement-preparation program),
// the tax rates and the contact data.
void LoadSettings(AppSettings& settings);
// The options, the shared options and the contact data.
bool SaveOptions(const AppSettings& settings);
// "DataPath" and the tax rates.
bool SaveTaxRates(const AppSettings& settings);
// The section "PrinterSet": the print margins (each missing value keeps the field's current
// value) and the paper (A4 when missing or not a paper code).
void LoadMargins(AppSettings& settings);
bool SaveMargins(const AppSettings& settings);
void LoadContactInfo(AppSettings& settings);
bool SaveContactInfo(const AppSettings& settings);
// The lock settings: "UsePass" and the stored hash "Password".
bool SavePasswordInfo(const AppSettings& settings);

} // namespace nv
