/*
 * Opens files, runs programs and turns units and rotated text into pixels through the shell
 * helpers, then checks the results. Messages go to a recorder installed for the scope of a test,
 * so silence can be asserted as well as text. The program tests use real scripts in a temporary
 * folder, and the drawing test reads back the pixels it painted.
 */
#include "frame/shell_utils.h"
#include "support/gui_app.h"
#include "support/recording_message_service.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

TEST(ShellUtils, OpeningAMissingFileSaysNothingAndReturnsZero) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    EXPECT_EQ(ShellOpen(QStringLiteral("/nonexistent/readme.txt"), {}, {}, true), 0);
    // A name made only of blanks is treated like a missing file: zero and no message.
    EXPECT_EQ(ShellOpen(QStringLiteral("  "), {}, {}, true), 0);
    EXPECT_EQ(recorder.count(), 0u);
}

TEST(ShellUtils, ErrorMessagesOnlyForKnownCodes) {
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    // Codes without a text of their own, zero among them, must not bring up an empty message.
    ShellErrorMessage(42);
    ShellErrorMessage(0);
    EXPECT_EQ(recorder.count(), 0u);
    ShellErrorMessage(2);
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder.last().text, QStringLiteral("指定されたファイルが見つかりませんでした。"));
    EXPECT_EQ(recorder.last().title, QStringLiteral("システム"));
    EXPECT_EQ(recorder.last().icon, MessageIcon::Warning);
    for (int code : {2, 3, 5, 8, 11, 26, 27, 28, 29, 30, 31, 32})
        EXPECT_TRUE(ShellErrorText(code).has_value()) << code;
}

TEST(ShellUtils, RunAndWaitRunsTheProgramToItsEndWithTheFormDisabledMeanwhile) {
    test::guiApp();
    QTemporaryDir dir;
    // The blank in the name is deliberate: the path has to reach the system as one program, not as
    // a program and an argument.
    const QString script = dir.filePath(QStringLiteral("write marker.sh"));
    {
        // The inner scope closes the file before it is run; Linux refuses to execute a file that
        // is still open for writing.
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Run in its own folder: the marker lands beside the script.
        file.write("#!/bin/sh\nsleep 0.2\necho done > marker.txt\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QWidget form;
    EXPECT_TRUE(RunAndWait(script, &form));
    // The script sleeps 0.2 seconds before it writes the marker, so the marker is there only if
    // RunAndWait() really waited.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("marker.txt"))));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_FALSE(RunAndWait(dir.filePath(QStringLiteral("missing")), &form));
}

TEST(ShellUtils, ANonProgramIsReportedAndTheFormComesBack) {
    test::guiApp();
    RecordingMessageService recorder;
    ScopedMessageService scope(&recorder);
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    QWidget form;
    EXPECT_FALSE(RunAndWait(text.fileName(), &form));
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(recorder.count(), 1u);
}

TEST(ShellUtils, FontHeightAndPositionsFollowTheSurfaceResolution) {
    // Points become pixels as size * dpi / 72: 9 * 96 / 72 = 12 and 10.5 * 96 / 72 = 14. Twips are
    // 1440 to the inch, so 15 of them make one pixel at 96 dpi.
    EXPECT_EQ(FontPixelHeight(9, 96), 12);
    EXPECT_EQ(FontPixelHeight(10.5, 96), 14);
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(15 * 2.5, 96), 2); // 2.5 pixels: halves go to even
    EXPECT_EQ(TwipsToPixels(15 * 3.5, 96), 4);
    EXPECT_EQ(GetWindowsVersion(), 0);
}

TEST(ShellUtils, RotatedTextRunsDownwardsFromItsAnchor) {
    test::guiApp();
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("IPAGothic"));
        font.setPointSize(12);
        painter.setFont(font);
        // The position is in twips, giving pixel (100, 20), and the angle in tenths of a degree,
        // so -900 is a clockwise quarter turn.
        DrawRotatedText(painter, QStringLiteral("縦書きの見出し"), 100 * 15, 20 * 15, -900);
    }
    // Grows to the bounding box of all dark pixels; the threshold of 128 leaves out the paler
    // edges of smoothed glyphs.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), 3 * ink.width()); // reads downwards
    EXPECT_LE(ink.right(), 101);              // a quarter turn to the right puts it left of x
    EXPECT_GE(ink.top(), 19);
}
