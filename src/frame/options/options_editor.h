#pragma once

// The options dialog (frmOption) without its window: what each control shows when the dialog
// opens, what OK writes back, the few edits that take effect at once, and what キャンセル puts
// back.  The window binds an OptionsForm to its controls.

#include "model/review_records.h"
#include "settings/app_settings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace nv {

inline constexpr int OptionCheckCount = 10;
inline constexpr int ColorGroupCount = 6;
inline constexpr int MethodGroupCount = 3;
inline constexpr int ReportKindCount = 11; // kinds listed on the print page (kind 11 is not)
inline constexpr int SimRowMax = 200;

// The check boxes of the check page, in the order of the page (the hidden 当期利益 one included).
struct OptionCheck {
    const char16_t* caption;
    bool AppOptionsData::*field;
};
extern const std::array<OptionCheck, OptionCheckCount> OptionChecks;

// The colour groups of the colour page: caption string, first GColor index, item count.
struct ColorGroup {
    int captionId;
    int firstIndex;
    int count;
};
extern const std::array<ColorGroup, ColorGroupCount> ColorGroups;
// The items of a group (strings 42320 + GColor index).
QStringList ColorItemCaptions(int group);

// The control values of the dialog.  Option groups hold the index of the selected option, -1
// when none is.
struct OptionsForm {
    bool OpenDlg = false;
    bool SaveDlg = false;
    QString DataPath;
    bool RankView = false;
    bool StartUpDlg = false;
    std::array<bool, OptionCheckCount> checks{};
    // X1Average, StaffAverage, EquityAverage: option 0 is the value 1, option 1 the value 2.  Each
    // shows the option in force for any value (a stray one is kept until another option is chosen).
    std::array<int, MethodGroupCount> methods{-1, -1, -1};
    bool ChkText = false;
    std::array<bool, PrintItemCount> DataPrt{};
    // The working copy of the report settings and the entry the print page shows (-1: none yet).
    std::array<SimPrintSetting, SimPrintCount> simPrint;
    int currentReport = -1;
    int Tani = 0;
    std::array<int, FractionCount> fraction{-1, -1}; // 0 up, 1 down, 2 half
    int KankoCalc = -1;
    int SaleFlg = -1;
    AuthorInfoData author;

    // Switches the print page to report `kind`: the shown orientation (0 portrait, else
    // landscape) and, when not empty, the rows go into the entry shown so far.
    void switchReport(int kind, int orientation, const QString& rowsText);
};

// The data that the print page shows for the corner items 0 to 3.
struct PrintItemSources {
    QString tradeName; // the company's trade name as the notice prints it
    QString baseDate;  // the base period's closing date as the data stores it (the tax period's end)
    QDate today;
};

// The rows box of the print page: empty or not a number gives "1", below 1 gives 1, above 200
// gives 200.
QString NormalizeSimRowText(const QString& text);
// A digit box of the author page when the focus leaves it: kept when it is a number, else empty.
QString DigitBoxLeaveText(const QString& text);
// A date as the notice prints it: "令和7年4月1日".
QString JapaneseEraDate(const QDate& date);

// What OK did.
struct OptionsCommit {
    bool methodsChanged = false; // the data must be marked as changed
    bool saved = false;          // the settings were written
};

class OptionsEditor {
public:
    // `review` is the base period's review record, where the calculation methods travel with
    // the company data.
    OptionsEditor(AppSettings& settings, ShinsaData& review);

    // The dialog's load: the form from the settings.  A data folder that no longer exists is
    // replaced by the default one, with a warning.
    OptionsForm load();

    // Edits that take effect at once (and that キャンセル takes back).
    void setColor(int group, int item, std::int32_t colour);
    std::int32_t color(int group, int item) const;
    void setNaiyou(int item, const QString& text);
    void setPrtPosition(int item, int position);
    // The folder chosen with "参照...": the text to show.
    QString chooseDataPath(const QString& folder);

    // The content box of the print page for item 0..5, with the office name typed so far.
    QString printItemContent(int item, const PrintItemSources& sources, const QString& officeName) const;

    // OK: writes the form back and saves the options.  When the settings cannot be written it
    // says so and changes nothing (saved false): the dialog stays open.
    OptionsCommit commit(OptionsForm form);
    // キャンセル: the early edits are taken back; the limits set in the limit dialogs stay and are
    // written to the settings.
    void cancel();

private:
    AppSettings& m_settings;
    ShinsaData& m_review;
    AppOptionsData m_before;
};

} // namespace nv
