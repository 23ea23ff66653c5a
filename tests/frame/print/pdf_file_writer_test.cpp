// A PDF replaces the file at its path only once it is whole: while it is painted, and after a job
// that failed, the earlier file stays as it was; a finished PDF is written whole.
#include "frame/print/print_document.h"
#include "support/gui_app.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nv;
using namespace Qt::StringLiterals;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(PdfFileWriterTest, TheEarlierFileStaysUntilTheNewPdfIsWhole) {
    test::guiApp();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"notice.pdf"_s);
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails);
        auto writer = MakePdfWriter(path, QPageSize(QPageSize::A4), u"test"_s);
        ASSERT_NE(writer, nullptr);
        QPainter painter;
        ASSERT_TRUE(painter.begin(writer.get()));
        painter.drawText(1440, 1440, u"一ページ目"_s);
        ASSERT_TRUE(writer->newPage());
        EXPECT_EQ(ReadAll(path), "earlier");
        // Not whole while it is painted.
        EXPECT_FALSE(writer->commit());
        EXPECT_EQ(ReadAll(path), "earlier");
        ASSERT_TRUE(painter.end());
        if (fails) {
            writer->discard();
            writer.reset();
            EXPECT_EQ(ReadAll(path), "earlier");
        } else {
            EXPECT_TRUE(writer->commit());
            const QByteArray pdf = ReadAll(path);
            EXPECT_TRUE(pdf.startsWith("%PDF-"));
            EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        }
    }
    // A writer that goes without a commit after its painting ended writes its file too.
    QFile::remove(path);
    {
        auto writer = MakePdfWriter(path, QPageSize(QPageSize::A4), u"test"_s);
        QPainter painter(writer.get());
        painter.drawText(1440, 1440, u"x"_s);
    }
    EXPECT_TRUE(ReadAll(path).startsWith("%PDF-"));
}

} // namespace
