#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

namespace nv {

// The log's lines, decoded from Shift-JIS, each followed by CR LF; "" when the file is missing
// or cannot be read.
QString ReadReverseLog(const QString& path);

// Shows what the reverse calculation ran: the cases and the amounts it set, from its log in the
// work folder (SimLogPath(SimLogFile::Reverse)) unless `logPath` names another file.
class HistoryViewer : public QDialog {
    Q_OBJECT

public:
    explicit HistoryViewer(QWidget* parent = nullptr, const QString& logPath = {});

    QPlainTextEdit* textBox() const { return m_text; }

private:
    QPlainTextEdit* m_text;
};

} // namespace nv
