// The copy that gives PDF pages their exact size refuses what Qt's writer does not write, and
// finds every page box of a file copied in chunks.

#include "print/pdf_exact_page.h"

#include <QtCore/QBuffer>
#include <gtest/gtest.h>

namespace poremi {
namespace {

bool copyExact(const QByteArray& pdf, QBuffer& out) {
    QBuffer in;
    in.setData(pdf);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    return writeWithExactPages(in, {350, 665}, {349.795, 664.724}, out);
}

TEST(PdfExactPage, RefusesFilesNotLaidOutAsTheWriterWritesThem) {
    const QByteArray cases[] = {
        "",
        "%PDF-1.4\n1 0 obj\n<< /MediaBox [0 0 350 665] >>\nendobj\n",            // no cross-reference table
        "%PDF-1.4\nstartxref\n999999\n%%EOF\n",                                    // beyond the file
        "%PDF-1.4\nxref\n0 9999\n0000000000 65535 f \nstartxref\n9\n%%EOF\n",     // more entries than bytes
    };
    for (const QByteArray& pdf : cases) {
        QBuffer out;
        EXPECT_FALSE(copyExact(pdf, out)) << pdf.constData();
    }
}

// The file is copied a MiB at a time: a box is found wherever it lies, across a chunk's end too.
TEST(PdfExactPage, CutsEachPageToTheSheetAndMovesTheTableAfterIt) {
    constexpr qsizetype kChunk = 1 << 20;
    const QByteArray start = "%PDF-1.4\n%";
    const QByteArray page = "\n1 0 obj\n<< /Type /Page /MediaBox [0 0 350 665] >>\nendobj\n";
    const qsizetype boxInPage = page.indexOf("/MediaBox");
    // Where the first box starts: near the start, across the chunk's end, just before it.
    for (const qsizetype boxAt : {qsizetype(40), kChunk - 5, kChunk - 100, kChunk + 3}) {
        const QByteArray padding(boxAt - start.size() - boxInPage, 'x');
        const QByteArray body = start + padding + page + "2 0 obj\n<< /MediaBox [0 0 350 665] >>\nendobj\n";
        const qsizetype second = body.indexOf("2 0 obj");
        const QByteArray pdf = body + "xref\n0 3\n0000000000 65535 f \n" +
                               QByteArray::number(start.size() + padding.size() + 1).rightJustified(10, '0') +
                               " 00000 n \n" + QByteArray::number(second).rightJustified(10, '0') +
                               " 00000 n \ntrailer\n<< /Size 3 >>\nstartxref\n" + QByteArray::number(body.size()) +
                               "\n%%EOF\n";
        ASSERT_EQ(pdf.indexOf("/MediaBox"), boxAt);
        QBuffer out;
        ASSERT_TRUE(copyExact(pdf, out)) << boxAt;
        const QByteArray written = out.data();
        EXPECT_EQ(written.count("/MediaBox [0 0.2760 349.7950 665]"), 2) << boxAt;
        EXPECT_FALSE(written.contains("350 665]")) << boxAt;
        const qsizetype moved = written.indexOf("2 0 obj");
        EXPECT_TRUE(written.contains(QByteArray::number(moved).rightJustified(10, '0') + " 00000 n ")) << boxAt;
        EXPECT_TRUE(written.contains(QByteArray::number(written.indexOf("\n1 0 obj") + 1).rightJustified(10, '0')))
            << boxAt;
        EXPECT_TRUE(written.endsWith("startxref\n" + QByteArray::number(written.indexOf("xref\n0 3")) + "\n%%EOF\n"))
            << boxAt;
    }
}

}  // namespace
}  // namespace poremi
