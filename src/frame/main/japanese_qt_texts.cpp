/*
 * Gives Qt Japanese in two ways: a scope object swaps the process's locale variables while it
 * lives, and a translator looks dialog texts up in a fixed table. The constructor saves the
 * variables before it overwrites them, and the destructor writes them back from the same array.
 */
#include "frame/main/japanese_qt_texts.h"

#include <QHash>
#include <QString>

namespace nv {

using namespace Qt::StringLiterals;

JapaneseQtLocale::JapaneseQtLocale() {
    for (Saved& saved : m_saved) {
        // Kept apart from the value, since qgetenv returns an empty array both for an unset
        // variable and for one set to nothing.
        saved.set = qEnvironmentVariableIsSet(saved.name);
        saved.value = qgetenv(saved.name);
    }
    // LC_ALL outranks every other locale variable; LANGUAGE would put a language before it.
    qputenv("LC_ALL", "ja_JP.UTF-8");
    // A variable changed here needs its entry in m_saved, or the destructor leaves it changed.
    qunsetenv("LANGUAGE");
}

JapaneseQtLocale::~JapaneseQtLocale() {
    for (const Saved& saved : m_saved) {
        if (saved.set)
            qputenv(saved.name, saved.value);
        else
            qunsetenv(saved.name);
    }
}

QString JapaneseQtSupplement::translate(const char* context, const char* sourceText, const char*, int) const {
    // Context, then source text, as Qt's catalogues key them.
    static const QHash<QString, QString> texts = {
        {u"QAbstractFileIconProvider|Folder"_s, u"フォルダ"_s},
        {u"QAbstractFileIconProvider|Drive"_s, u"ドライブ"_s},
        {u"QPrintPropertiesWidget|Advanced"_s, u"詳細設定"_s},
        {u"QPrintPropertiesWidget|There are conflicts in some options. Please fix them."_s,
         u"いくつかのオプションが競合しています。修正してください。"_s},
        {u"QPrintSettingsOutput|Double Sided Printing"_s, u"両面印刷"_s},
        {u"QPrintSettingsOutput|Off"_s, u"しない"_s},
        {u"QPrintSettingsOutput|Long side binding"_s, u"長辺綴じ"_s},
        {u"QPrintSettingsOutput|Short side binding"_s, u"短辺綴じ"_s},
        {u"QPrintSettingsOutput|Pages"_s, u"ページ指定"_s},
        {u"QPrintSettingsOutput|Specify pages or ranges separated by commas. Ranges are specified by two "
         u"numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9."_s,
         u"印刷するページまたは範囲をカンマで区切って指定します。範囲は二つの番号をハイフンでつなぎます。"
         u"例：3,5-7,9 はページ 3、5、6、7、9 を印刷します。"_s},
    };
    if (context == nullptr || sourceText == nullptr)
        return {};
    // A key outside the table, such as "QPrintSettingsOutput|Copies", gives a null QString, on
    // which Qt asks the next translator.
    return texts.value(QString::fromUtf8(context) + u'|' + QString::fromUtf8(sourceText));
}

} // namespace nv
