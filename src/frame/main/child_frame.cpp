/*
 * Keeps a child's declared frame as a few bits in a dynamic property of the widget, reads it back,
 * and turns a frame into sub-window flags; a frame declared after the flags were built does not
 * change them.
 */
#include "frame/main/child_frame.h"

#include <QVariant>
#include <QWidget>

namespace nv {

namespace {

const char* const ChildFrameProperty = "nvChildFrame";

enum FrameBit { ControlBoxBit = 1, MinButtonBit = 2, MaxButtonBit = 4 };

} // namespace

void DeclareChildFrame(QWidget* child, ChildFrame frame) {
    if (child == nullptr)
        return;
    const int bits = (frame.controlBox ? ControlBoxBit : 0) | (frame.minButton ? MinButtonBit : 0) |
                     (frame.maxButton ? MaxButtonBit : 0);
    child->setProperty(ChildFrameProperty, bits);
}

ChildFrame DeclaredChildFrame(const QWidget* child) {
    const QVariant declared = child != nullptr ? child->property(ChildFrameProperty) : QVariant();
    // Unset differs from a stored 0: NoControlBox stores 0 and reads back as all false, while an
    // undeclared child or a null one gets the default, all true.
    if (!declared.isValid())
        return {};
    const int bits = declared.toInt();
    return {(bits & ControlBoxBit) != 0, (bits & MinButtonBit) != 0, (bits & MaxButtonBit) != 0};
}

Qt::WindowFlags ChildFrameFlags(ChildFrame frame) {
    // CustomizeWindowHint drops Qt's default title bar buttons, so just the hints added here show.
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!frame.controlBox)
        return flags;
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace nv
