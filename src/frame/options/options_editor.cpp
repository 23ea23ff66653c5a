#include "frame/options/options_editor.h"

#include "model/equity_average.h"
#include "model/staff_average.h"
#include "model/string_table.h"
#include "model/x1_average.h"
#include "platform/app_info.h"
#include "platform/era_date.h"
#include "platform/message_service.h"
#include "settings/settings_store.h"

#include <QDir>

#include <algorithm>

namespace nv {

using namespace Qt::StringLiterals;

const std::array<OptionCheck, OptionCheckCount> OptionChecks{{
    {u"当期未処分利益の不一致(&M)", &AppOptionsData::MiChk},
    {u"資産合計・負債資本合計の不一致(&S)", &AppOptionsData::SiChk},
    {u"完成工事原価の不一致(&G)", &AppOptionsData::GenChk},
    {u"兼業事業売上原価の不一致(&U)", &AppOptionsData::KenChk},
    {u"完成工事高の不一致(&D)", &AppOptionsData::KojidakaChk},
    {u"自己資本額の不一致(&J)", &AppOptionsData::JikoChk},
    {u"当期利益の不一致(&T)", &AppOptionsData::RiChk},
    {u"固定資産合計の未入力(&K)", &AppOptionsData::KoteiChk},
    {u"負債資本合計の未入力(&F)", &AppOptionsData::FusaiChk},
    {u"引当金の未入力(&H)", &AppOptionsData::HikiChk},
}};

const std::array<ColorGroup, ColorGroupCount> ColorGroups{{
    {42310, 0, 2},
    {42311, 2, 3},
    {42312, 5, 8},
    {42313, 13, 2},
    {42314, 15, 5},
    {42315, 20, 5},
}};

QStringList ColorItemCaptions(int group) {
    QStringList captions;
    if (group < 0 || group >= ColorGroupCount)
        return captions;
    const ColorGroup& g = ColorGroups[std::size_t(group)];
    for (int i = 0; i < g.count; ++i)
        captions << LoadResString(42320 + g.firstIndex + i);
    return captions;
}

void OptionsForm::switchReport(int kind, int orientation, const QString& rowsText) {
    if (currentReport >= 0 && currentReport < SimPrintCount) {
        SimPrintSetting& entry = simPrint[std::size_t(currentReport)];
        entry.SimOrient = orientation == 0 ? 0 : 1;
        if (!rowsText.isEmpty())
            entry.SimRow = NormalizeSimRowText(rowsText).toInt();
    }
    currentReport = std::clamp(kind, 0, ReportKindCount - 1);
}

QString NormalizeSimRowText(const QString& text) {
    bool ok = false;
    const long long value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return u"1"_s;
    return QString::number(std::clamp<long long>(value, 1, SimRowMax));
}

QString DigitBoxLeaveText(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok ? text : QString();
}

QString JapaneseEraDate(const QDate& date) {
    // The one era table of the program, so that the box shows the date as the notice prints it.
    return EraDateText(date);
}

namespace {

// The average the scores use, whatever value the data holds (a file that never set the switch
// holds 0): the two-year option, or the three-year one.
int averageOption(int value) {
    return IsThreeYearAverage(value) ? 1 : 0;
}

// Likewise the staff counts' average the scores use: the review date's count, or two periods'.
int staffOption(int value) {
    return IsTwoPeriodStaffAverage(value) ? 1 : 0;
}

// Likewise the equity's: the review date's, or two periods' average.
int equityOption(int value) {
    return IsTwoPeriodEquityAverage(value) ? 1 : 0;
}

template <class T> bool writeMethod(int option, T& field) {
    if (option != 0 && option != 1)
        return false;
    const T value = static_cast<T>(option + 1);
    const bool changed = field != value;
    field = value;
    return changed;
}

} // namespace

OptionsEditor::OptionsEditor(AppSettings& settings, ShinsaData& review)
    : m_settings(settings), m_review(review) {}

OptionsForm OptionsEditor::load() {
    AppOptionsData& options = m_settings.AppOptions;
    OptionsForm form;
    form.OpenDlg = options.OpenDlg;
    form.SaveDlg = options.SaveDlg;
    if (options.DataPath.isEmpty() || !QDir(options.DataPath).exists()) {
        ShowMessage(u"指定された既定のパスが存在しないため、初期のパスに戻します。"_s, MessageIcon::Warning);
        // The program's own folder is read-only here, so the replacement is the usual data folder
        // in the user's documents rather than a folder beside the program.
        options.DataPath = DefaultDataPath();
    }
    form.DataPath = options.DataPath;
    form.RankView = options.RankView;
    form.StartUpDlg = options.StartUpDlg;
    for (std::size_t i = 0; i < OptionChecks.size(); ++i)
        form.checks[i] = options.*OptionChecks[i].field;
    form.methods = {averageOption(m_review.X1Average), staffOption(m_review.Base.StaffAverage),
                    equityOption(m_review.Base.EquityAverage)};
    form.ChkText = options.ChkText;
    for (std::size_t i = 0; i < PrintItemCount; ++i)
        form.DataPrt[i] = options.PrintItem[i].DataPrt;
    form.simPrint = options.SimPrint;
    form.currentReport = -1;
    form.Tani = options.Tani;
    for (std::size_t i = 0; i < FractionCount; ++i)
        form.fraction[i] = options.Fraction[i] >= 0 && options.Fraction[i] <= 2 ? options.Fraction[i] : -1;
    form.KankoCalc = options.KankoCalc == 0 || options.KankoCalc == 1 ? options.KankoCalc : -1;
    form.SaleFlg = options.SaleFlg == 0 || options.SaleFlg == 1 ? options.SaleFlg : -1;
    LoadContactInfo(m_settings);
    form.author = m_settings.AuthorInfo;
    // The options as they stand now: キャンセル puts the colours and corner items back from them
    // and tells a changed limit by them.
    m_before = options;
    return form;
}

void OptionsEditor::setColor(int group, int item, std::int32_t colour) {
    if (group < 0 || group >= ColorGroupCount || item < 0 || item >= ColorGroups[std::size_t(group)].count)
        return;
    m_settings.AppOptions.GColor[std::size_t(ColorGroups[std::size_t(group)].firstIndex + item)] = colour;
}

std::int32_t OptionsEditor::color(int group, int item) const {
    if (group < 0 || group >= ColorGroupCount || item < 0 || item >= ColorGroups[std::size_t(group)].count)
        return 0;
    return m_settings.AppOptions.GColor[std::size_t(ColorGroups[std::size_t(group)].firstIndex + item)];
}

void OptionsEditor::setNaiyou(int item, const QString& text) {
    if (item == 4 || item == 5)
        m_settings.AppOptions.PrintItem[std::size_t(item)].Naiyou = text;
}

void OptionsEditor::setPrtPosition(int item, int position) {
    if (item >= 0 && item < PrintItemCount && position >= 0 && position <= 3)
        m_settings.AppOptions.PrintItem[std::size_t(item)].PrtPosition = static_cast<std::int16_t>(position);
}

QString OptionsEditor::chooseDataPath(const QString& folder) {
    if (folder.size() > 1) {
        QString path = folder;
        if (!path.endsWith(u'/'))
            path += u'/';
        m_settings.AppOptions.DataPath = path;
    }
    return m_settings.AppOptions.DataPath;
}

QString OptionsEditor::printItemContent(int item, const PrintItemSources& sources,
                                        const QString& officeName) const {
    switch (item) {
    case 0:
        return sources.tradeName;
    case 1: {
        // A stored text that is no date is shown as the notice prints it: as it stands.
        const auto date = ParseDateText(sources.baseDate);
        return date ? EraDateText(*date) : sources.baseDate;
    }
    case 2:
        return JapaneseEraDate(sources.today);
    case 3:
        return officeName;
    case 4:
    case 5:
        return m_settings.AppOptions.PrintItem[std::size_t(item)].Naiyou;
    default:
        return {};
    }
}

OptionsCommit OptionsEditor::commit(OptionsForm form) {
    AppOptionsData& options = m_settings.AppOptions;
    OptionsCommit result;
    // What OK changes, so that a save that fails changes nothing.
    const AppOptionsData optionsBefore = options;
    const AuthorInfoData authorBefore = m_settings.AuthorInfo;
    const auto x1AverageBefore = m_review.X1Average;
    const auto staffAverageBefore = m_review.Base.StaffAverage;
    const auto equityAverageBefore = m_review.Base.EquityAverage;
    options.OpenDlg = form.OpenDlg;
    options.SaveDlg = form.SaveDlg;
    options.DataPath = form.DataPath;
    options.RankView = form.RankView;
    options.StartUpDlg = form.StartUpDlg;
    for (std::size_t i = 0; i < OptionChecks.size(); ++i)
        options.*OptionChecks[i].field = form.checks[i];

    // The average in force that is chosen again keeps the value it is held by.
    if (form.methods[0] != averageOption(m_review.X1Average))
        result.methodsChanged |= writeMethod(form.methods[0], m_review.X1Average);
    if (form.methods[1] != staffOption(m_review.Base.StaffAverage))
        result.methodsChanged |= writeMethod(form.methods[1], m_review.Base.StaffAverage);
    if (form.methods[2] != equityOption(m_review.Base.EquityAverage))
        result.methodsChanged |= writeMethod(form.methods[2], m_review.Base.EquityAverage);

    options.ChkText = form.ChkText;
    for (std::size_t i = 0; i < PrintItemCount; ++i)
        options.PrintItem[i].DataPrt = form.DataPrt[i];
    // The twelfth kind is not on the page and keeps its settings.
    for (std::size_t i = 0; i < std::size_t(ReportKindCount); ++i)
        options.SimPrint[i] = form.simPrint[i];

    options.Tani = static_cast<std::int16_t>(form.Tani);
    for (std::size_t i = 0; i < FractionCount; ++i)
        options.Fraction[i] = form.fraction[i] == 0 ? 0 : form.fraction[i] == 1 ? 1 : 2;
    if (form.KankoCalc == 0 || form.KankoCalc == 1)
        options.KankoCalc = form.KankoCalc;
    options.SaleFlg = form.SaleFlg == 0 ? 0 : 1;

    const auto otherNames = m_settings.AuthorInfo.OtherName;
    m_settings.AuthorInfo = form.author;
    m_settings.AuthorInfo.OtherName = otherNames; // captions are not edited here

    result.saved = SaveOptions(m_settings);
    if (!result.saved) {
        options = optionsBefore;
        m_settings.AuthorInfo = authorBefore;
        m_review.X1Average = x1AverageBefore;
        m_review.Base.StaffAverage = staffAverageBefore;
        m_review.Base.EquityAverage = equityAverageBefore;
        result.methodsChanged = false;
        ShowMessage(SettingsNotSavedMessage(u"オプションは変更されていません。"), MessageIcon::Critical);
    }
    return result;
}

void OptionsEditor::cancel() {
    AppOptionsData& options = m_settings.AppOptions;
    options.GColor = m_before.GColor;
    for (std::size_t i = 0; i < PrintItemCount; ++i) {
        options.PrintItem[i].Naiyou = m_before.PrintItem[i].Naiyou;
        options.PrintItem[i].PrtPosition = m_before.PrintItem[i].PrtPosition;
    }
    // The folder chosen with 参照... took effect when it was chosen: it stays.
    // The limits were confirmed in their own dialogs: they stay, and are saved now.
    SettingsKey app(AppTitle());
    for (int i = 0; i < TaiMaxCount; ++i)
        app.write(SettingsSection::Options, u"TaiMax"_s + QString::number(i),
                  SettingText(std::int32_t(options.TaiMax[std::size_t(i)])));
    for (int i = 0; i < SonMinCount; ++i)
        app.write(SettingsSection::Options, u"SonMin"_s + QString::number(i),
                  SettingText(std::int32_t(options.SonMin[std::size_t(i)])));
    const bool limitsChanged = options.TaiMax != m_before.TaiMax || options.SonMin != m_before.SonMin;
    if (!app.commit() && limitsChanged)
        ShowMessage(SettingsNotSavedMessage(u"上限・下限の設定は、このまま終了時にもう一度保存します。"),
                    MessageIcon::Critical);
}

} // namespace nv
