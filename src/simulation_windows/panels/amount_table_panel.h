#pragma once

// What the panels of amount tables above a simulation's limit grid share: a line with a figure of
// the open data and the unit, one grid of amounts in thousand yen with the input method kept
// closed, and the signal that what the user typed changed the notes or the limits.

#include <QModelIndex>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;

namespace nv {

class GridModel;
class GridView;
class Session;

class AmountTablePanel : public QWidget {
    Q_OBJECT

public:
    GridView* grid() const { return m_grid; }
    GridModel* gridModel() const { return m_model; }
    // The caption of the figure line.
    QLabel* caption() const { return m_caption; }
    // The strip above the grid: the figure line, where a panel adds controls of its own after the
    // unit.
    QHBoxLayout* figureLine() const { return m_figureLine; }

signals:
    // An entry changed what the window shows.
    void inputChanged();

protected:
    AmountTablePanel(Session& session, QWidget* parent);

    // Lays out the figure line (`caption`, whose accelerator leads to the grid, and `figure`) and
    // the grid, once the model has its columns; the grid keeps room for `rowsShown` rows, of 300
    // twips under a heading `headingTwips` high.
    void finishLayout(const QString& caption, const QString& figure, int rowsShown, int headingTwips);
    // The entry of the amount cells: at most `digits` digits, any other key dropped with a beep;
    // Enter outside the editor moves to `next` of the current cell (invalid: it stays), entering
    // the grid by the keyboard puts the cursor on `first` (unset: where it was).
    void setEntryKeys(int digits, std::function<QModelIndex(const QModelIndex& current)> next,
                      std::function<QModelIndex()> first = {});
    // After a typed entry: a stored one redraws the table and says so; returns `stored`.
    bool entryTyped(bool stored);

    Session& m_session;
    GridModel* m_model;
    GridView* m_grid;
    QLabel* m_caption = nullptr;
    QHBoxLayout* m_figureLine = nullptr;
};

} // namespace nv
