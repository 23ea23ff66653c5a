#pragma once

// Qt's own texts and formats in Japanese, whatever the user's locale: the standard file, print
// and colour dialogs write sizes, dates and file kinds as the rest of the program does, and the
// few texts that Debian's Japanese catalogue of Qt lacks come from here.

#include <QByteArray>
#include <QTranslator>

#include <array>

namespace nv {

// Lives across the making of the application object: Qt reads the user's locale once, then, and
// reads Japanese.  The locale variables are the user's own again after, so that programs started
// from here (the updater, the desktop's viewers) get the user's settings.
class JapaneseQtLocale {
public:
    JapaneseQtLocale();
    ~JapaneseQtLocale();
    JapaneseQtLocale(const JapaneseQtLocale&) = delete;
    JapaneseQtLocale& operator=(const JapaneseQtLocale&) = delete;

private:
    struct Saved {
        const char* name;
        bool set = false;
        QByteArray value;
    };
    std::array<Saved, 2> m_saved{Saved{"LC_ALL", false, {}}, Saved{"LANGUAGE", false, {}}};
};

// The Japanese texts of the Qt dialogs that the installed catalogue leaves in English; installed
// after the catalogue, it answers those and passes every other text on.
class JapaneseQtSupplement : public QTranslator {
    Q_OBJECT

public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace nv
