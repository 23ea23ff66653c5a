/*
 * A constant table pairs help context numbers with manual headings; one function hands out the
 * whole table, the other looks up a single heading. ShowHelp passes that heading to showTopic,
 * which compares it with the manual's own, so a differing character leaves the view at the top.
 */
#include "frame/help/help_topics.h"

#include <array>

namespace nv {

namespace {

// The headings stand in the manual (help/manual.md) as written here; a test holds the two together.
constexpr std::array<HelpTopic, 37> Topics{{
    {HelpContext::Contents, u"目次"},
    {1001, u"オプション：全般"},
    {1002, u"オプション：チェック"},
    {1003, u"オプション：激変緩和"},
    {1004, u"オプション：配色設定"},
    {1005, u"オプション：書類作成者情報"},
    {1006, u"オプション：印刷設定"},
    {1007, u"オプション：オートシミュレーション設定"},
    {1008, u"オプション：完成工事高"},
    {1009, u"オプション：Y評点"},
    {HelpContext::Tax, u"税額の計算"},
    {HelpContext::RetainedTax, u"留保金額に対する税額の計算に関する明細"},
    {HelpContext::Accounts, u"計算科目：Y評点の計算に使う科目"},
    {4001, u"結果通知書 1ページ：P･X1･Z"},
    {4002, u"結果通知書 2ページ：Y"},
    {4003, u"結果通知書 3ページ：X2･W"},
    {4004, u"結果通知書 4ページ：激変緩和"},
    {4005, u"結果通知書 5ページ：ウエイト換算"},
    {4006, u"結果通知書 6ページ：レーダーチャート"},
    {4007, u"結果通知書 7ページ：完成工事高ランク"},
    {4008, u"結果通知書 8ページ：技術職員数値"},
    {HelpContext::DataReview, u"データの確認・訂正"},
    {6000, u"完成工事高"},
    {6001, u"貸借対照表"},
    {6002, u"損益計算書"},
    {6003, u"利益処分"},
    {6004, u"減価償却実施額"},
    {6005, u"未成・完成工事選択"},
    {6006, u"技術職員(その他)"},
    {6007, u"職員数（建設業従事）"},
    {6008, u"固定資産売却"},
    {6009, u"売却固定資産選択"},
    {6010, u"債務免除"},
    {HelpContext::Omakase, u"おまかせシミュレーション"},
    {HelpContext::Gyakusan, u"逆算シミュレーション"},
    {HelpContext::RankSettings, u"官公庁別格付設定"},
    {HelpContext::Tables, u"評点テーブル"},
}};

} // namespace

// The span views the static table without copying, so it stays valid while the program runs.
std::span<const HelpTopic> HelpTopics() {
    return Topics;
}

QString HelpTopicHeading(int context) {
    // The first match wins: 4003, NoticePageBase plus page 3, gives the X2･W page.
    for (const HelpTopic& topic : Topics)
        if (topic.context == context)
            return QString::fromUtf16(topic.heading);
    // The fallback is whatever row stands first, so the Contents row must stay there; 1010, past
    // the last options tab, gives 目次.
    return QString::fromUtf16(Topics.front().heading);
}

} // namespace nv
