#pragma once

#include "notice/pages/x1_table_dialog.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace nv {

// The X1 and Z table dialog of the rank pages: the amount or staff value of the trade, the table
// of P-converted scores (the current line highlighted) and its notes.
class TableDialog : public QDialog {
    Q_OBJECT

public:
    explicit TableDialog(const TableDialogModel& model, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QString amountText() const;
    QString noteText() const;

private:
    QTableWidget* m_grid;
    QLabel* m_amount;
    QLabel* m_note;
};

// The X1 view for trade slot `slot`, `averageText` the average as page 7 shows it.
void ShowX1TableDialog(QWidget* owner, const NoticeData& data, int slot, const QString& averageText);
// The Z view for construction trade `slot`, `valueText` the staff value as page 8 shows it.
void ShowZTableDialog(QWidget* owner, const NoticeData& data, int slot, const QString& valueText);

} // namespace nv
