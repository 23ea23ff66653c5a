#pragma once

#include "frame/main/child_capabilities.h"

#include <QWidget>

#include <vector>

class QLabel;

namespace nv {

class GridModel;
class GridView;
class Session;
struct ReviewModel;

// The trade slots that the open company applies for, in slot order.
std::vector<int> AppliedTradeSlots(const ReviewModel& model);

// The scores of the open company at a glance: the company, then one row per applied trade with
// its code, name, X1, X2, Y, Z, W and P.  Follows the session by itself.  It stands beside the
// simulation menu and offers what the menu offers: the restore while the data has changed.
class ScoreView : public QWidget, public RestoreOffer {
    Q_OBJECT

public:
    explicit ScoreView(const Session& session, QWidget* parent = nullptr);

    bool offersRestore() const override;

    GridModel* gridModel() const { return m_model; }
    GridView* view() const { return m_view; }
    QString companyText() const;
    // "暫定の評点テーブルで計算しています", shown under the scores while the bundled tables are in use.
    QLabel* provisionalNote() const { return m_provisional; }
    QSize sizeHint() const override;

signals:
    void capabilitiesChanged();

private:
    void refresh();
    void fitColumns();
    // The grid's height with its header and rows, up to the rows shown before it scrolls.
    int gridHeight() const;

    const Session& m_session;
    QLabel* m_company;
    QLabel* m_provisional;
    GridModel* m_model;
    GridView* m_view;
    std::vector<int> m_slots;
};

} // namespace nv
