#include "frame/grid/grid_keys.h"

#include "frame/form_helpers.h"
#include "frame/grid/grid_model.h"
#include "frame/grid/grid_view.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace nv {

namespace {

// Drops, with a beep, a typed character that the entry does not take; Enter and the editing keys
// keep their meaning.
class EntryCharacters : public QObject {
public:
    EntryCharacters(QLineEdit* editor, const QString& allowed)
        : QObject(editor), m_allowed(QStringLiteral("[%1]").arg(allowed)) {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                !m_allowed.match(text.left(1)).hasMatch()) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QRegularExpression m_allowed;
};

class GridKeys : public QObject {
public:
    GridKeys(GridView* view, std::function<QModelIndex(const QModelIndex&)> next,
             std::function<QModelIndex()> first, QWidget* leave)
        : QObject(view), m_view(view), m_next(std::move(next)), m_first(std::move(first)), m_leave(leave) {
        view->installEventFilter(this);
        // Enter that confirms a typed entry moves on as Enter outside the editor does.
        connect(view, &GridView::entryConfirmedByEnter, this, &GridKeys::moveOn);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !editorHasKeys()) {
                // Only outside the editor: the Enter that ends an entry is the view's, which
                // stores it and then tells (entryConfirmedByEnter); an editor that passes a key on
                // must not have the cursor moved under it.
                moveOn();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && m_first) {
            // Only the keyboard enters the grid (Tab, Shift+Tab, a mnemonic): the focus that comes
            // back from a closed editor or a closed dialog finds the cursor where it was.
            // A grid whose cursor stands on no entry (on a heading, as when its window opens with
            // the keyboard in it) is entered on its first entry however the focus came.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason || !onAnEntry()) {
                const QModelIndex first = m_first();
                if (first.isValid())
                    m_view->setCurrentIndex(first);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void moveOn() {
        const QModelIndex next = m_next(m_view->currentIndex());
        if (next.isValid())
            m_view->moveByEnter(next);
        else if (m_leave != nullptr)
            m_leave->setFocus(Qt::TabFocusReason);
    }

    bool onAnEntry() const {
        const QModelIndex at = m_view->currentIndex();
        const GridModel* model = m_view->gridModel();
        return at.isValid() && (model == nullptr || at.row() >= model->headingRowCount());
    }

    // A key an open editor leaves (Enter in a line entry) comes on to the grid: the focus is in the
    // editor then, inside the grid.
    bool editorHasKeys() const {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && focus != m_view && m_view->isAncestorOf(focus);
    }

    GridView* m_view;
    std::function<QModelIndex(const QModelIndex&)> m_next;
    std::function<QModelIndex()> m_first;
    QPointer<QWidget> m_leave;
};

} // namespace

GridEntryDelegate::GridEntryDelegate(Rule rule, QObject* parent)
    : HeadingDelegate(parent), m_rule(std::move(rule)) {}

QWidget* GridEntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const GridEntryRule rule = m_rule(index);
    if (!rule.choices.isEmpty()) {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("answerList"));
        list->addItems(rule.choices);
        return list;
    }
    QWidget* widget = HeadingDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(widget);
    if (line == nullptr)
        return widget;
    line->setObjectName(QStringLiteral("cellEditor"));
    if (rule.maxLength > 0)
        line->setMaxLength(rule.maxLength);
    if (!rule.allowed.isEmpty()) {
        line->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[%1,]*").arg(rule.allowed)), line));
        new EntryCharacters(line, rule.allowed);
    }
    SetIMEMode(line, rule.inputMethod ? 4 : 2);
    return line;
}

void GridEntryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        list->setCurrentIndex(list->findText(text));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (const std::optional<QString> start = m_rule(index).startText) {
            line->setText(*start);
            return;
        }
    }
    HeadingDelegate::setEditorData(editor, index);
}

void GridEntryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // No answer chosen: nothing is stored.
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    HeadingDelegate::setModelData(editor, model, index);
}

void InstallGridKeys(GridView* view, std::function<QModelIndex(const QModelIndex& current)> next,
                     std::function<QModelIndex()> first, QWidget* leave) {
    // A page turned to the grid enters it on the same cell as the keyboard does.
    if (first)
        view->setFirstEntry(first);
    new GridKeys(view, std::move(next), std::move(first), leave);
}

QModelIndex NextEditableCell(const QModelIndex& current) {
    const QAbstractItemModel* model = current.model();
    if (model == nullptr)
        return {};
    const int columns = model->columnCount();
    for (int row = current.row(), column = current.column() + 1; row < model->rowCount(); ++row, column = 0) {
        for (; column < columns; ++column) {
            const QModelIndex at = model->index(row, column);
            if (model->flags(at) & Qt::ItemIsEditable)
                return at;
        }
    }
    return {};
}

} // namespace nv
