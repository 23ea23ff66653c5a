#pragma once

#include "notice/pages/y_derivation.h"

#include <QColor>
#include <QDialog>

#include <array>

class QAction;
class QLabel;
class QLayout;
class QToolBar;
class QWidget;

namespace nv {

// The Y derivation viewer: for one management indicator at a time, its formula as text and as
// coloured term boxes with the company's figures, joined by operator labels.  Each indicator is
// read afresh from the scores and the working summary when it is shown.
class YDerivationWindow : public QDialog {
    Q_OBJECT

public:
    YDerivationWindow(const Scores& scores, const WorkingData& work, QWidget* parent = nullptr);

    // Shows indicator 0..11 and presses its button.
    void showIndicator(int indicator);
    int indicator() const { return m_indicator; }
    QAction* indicatorAction(int indicator) const { return m_actions[static_cast<std::size_t>(indicator)]; }

    QString titleText() const;
    QString formulaText() const;
    QString leadText() const;
    // Term box k (0..8): whether it shows, its name and its figure.
    bool termShown(int k) const;
    QString termName(int k) const;
    QString termFigure(int k) const;
    QColor termColour(int k) const;
    // Operator label k (0..9): whether it shows and its text.
    bool operatorShown(int k) const;
    QString operatorText(int k) const;

private:
    QToolBar* buildToolBar();
    void buildCaptions();
    QLayout* buildTerms();
    QWidget* buildTermBox(int k);
    QLayout* buildLegend();

    const Scores& m_scores;
    const WorkingData& m_work;
    int m_indicator = -1;
    std::array<QAction*, 12> m_actions{};
    QLabel* m_title;
    QLabel* m_formula;
    QLabel* m_lead;
    std::array<QWidget*, 9> m_termBoxes{};
    std::array<QLabel*, 9> m_termNames{};
    std::array<QLabel*, 9> m_termFigures{};
    std::array<QLabel*, 10> m_operators{};
};

// Shows the viewer modally over `owner`, on indicator X1.
void ShowYDerivation(QWidget* owner, const Scores& scores, const WorkingData& work);

} // namespace nv
