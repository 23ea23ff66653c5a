#pragma once

// A panel of the input window that is a series of pages (the per-trade simulations): the
// window's "戻る" and "次へ" turn its pages, "結果" is offered where the panel allows it, the
// caption, the explanation and the page count in the status bar follow the page, and
// "おまかせ" first lets the panel put what the user chose into the settings.

#include <QWidget>

namespace nv {

class SimInputPages : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual int page() const = 0; // from 1
    virtual int pageCount() const = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoNext() const = 0;
    virtual bool canStart() const = 0;
    virtual QString caption() const = 0;
    // The explanation of the page: a file name in the folder of the definition files.
    virtual QString explanationFile() const = 0;
    virtual void goBack() = 0;
    virtual void goNext() = 0;
    // Before "おまかせ": what the user chose goes into the settings; false when refused (the
    // panel has said why).
    virtual bool prepareAutomatic() { return true; }
    // Whether the page shows the window's own step and limit grid (false: the page has the room
    // alone).
    virtual bool limitsShown() const { return false; }
    // Whether the panel shows a part of its own on the page, with the unit of its amounts (false:
    // the window's step and limits are the page alone, the unit beside the step).
    virtual bool showsOwnPart() const { return true; }
    // The window's step box, for a caption of the pages whose accelerator leads to it.
    virtual void attachStep(QWidget* stepBox) { Q_UNUSED(stepBox) }

public slots:
    // The settings changed beneath the panel (the automatic limits): show them again.
    virtual void refreshInput() {}

signals:
    // The page, and with it the caption, the explanation and the tools, changed.
    void pageChanged();
    // Only which tools are on changed.
    void toolsChanged();
};

} // namespace nv
